/*
 * Exercises the random player-name generator with small hand-made tables. The rows go into
 * PlayerNameDataLib, PlayerNameSystem builds its lists from them, and the drawn "family.given"
 * strings are compared with what the rows allow. Both classes keep static state, so the fixture
 * reloads them before and after a test. Order matters: table() sets the rows and then runs init(),
 * and setSexName() picks the portrait group before names are drawn. The last test uses the shipped
 * table instead.
 */
#include "support/TestEnv.h"

#include "engine/Random.h"
#include "frame/Config_LocaleText.h"
#include "frame/LibraryManager.h"
#include "login/PlayerNameDataLib.h"
#include "login/PlayerNameSystem.h"
#include "platform/FileSystem.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Type 1 is a family name and type 2 a given name. Sex 1 is shared by both portrait groups, while
// 2 and 3 belong to one group each. firstmatch is the id of a given-name row, or 0 for none.
struct Entry {
    const char* name;
    int type, words, sex, firstmatch;
};

class NamesTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        // A fixed seed gives the same draws on each run, so a failure can be repeated.
        engine::Random::seed(7);
        PlayerNameDataLib::load();
        PlayerNameSystem::load();
    }
    void TearDown() override {
        PlayerNameDataLib::load();
        PlayerNameSystem::load();
        TestEnv::TearDown();
    }
    // Rows 1, 2, ... in order; a null name leaves a gap in the ids.
    static void table(const std::vector<Entry>& entries) {
        std::map<int, PlayerNameRow> rows;
        int id = 0;
        for (const Entry& s : entries) {
            // The id is raised before the null check, so a null entry still uses up its number:
            // with a null seventh entry, the eighth gets id 8.
            ++id;
            if (!s.name) continue;
            PlayerNameRow r;
            r.id = r.key = id;
            r.name = s.name;
            r.nametype = s.type;
            r.wordnumber = s.words;
            r.sex = s.sex;
            r.firstmatch = s.firstmatch;
            rows[id] = r;
        }
        PlayerNameDataLib::setRows(rows);
        PlayerNameSystem::init();
    }
    static std::pair<std::string, std::string> split(const std::string& name) {
        // Without a dot, substr(0, npos) is the whole name and the second part stays empty.
        auto dot = name.find('.');
        return {name.substr(0, dot), dot == std::string::npos ? "" : name.substr(dot + 1)};
    }
};

TEST_F(NamesTest, EachPortraitGroupDrawsOnlyItsOwnAndSharedParts) {
    // "Odd" (sex 4) and "Other" (type 3) fit neither group nor list and must not turn up for any
    // portrait.
    table({{"Both", 1, 2, 1, 0}, {"Two", 1, 2, 2, 0}, {"Three", 1, 2, 3, 0}, {"Odd", 1, 2, 4, 0},
           {"Gboth", 2, 2, 1, 0}, {"Gtwo", 2, 2, 2, 0}, {"Gthree", 2, 2, 3, 0}, {"Other", 3, 1, 1, 0}});
    for (int portrait = 1; portrait <= 4; ++portrait) {
        PlayerNameSystem::setSexName(portrait);
        const bool second = portrait >= 3;
        EXPECT_EQ(PlayerNameSystem::selectedGroup(), second ? 3 : 2);
        std::set<std::string> families, givens;
        // Two names are open to each half and the last one is never repeated, so 60 draws are
        // ample to see both.
        for (int i = 0; i < 60; ++i) {
            auto [f, g] = split(PlayerNameSystem::getPalyerChooseName());
            families.insert(f);
            givens.insert(g);
        }
        EXPECT_EQ(families, (std::set<std::string>{"Both", second ? "Three" : "Two"})) << portrait;
        EXPECT_EQ(givens, (std::set<std::string>{"Gboth", second ? "Gthree" : "Gtwo"})) << portrait;
    }
}

TEST_F(NamesTest, DrawsNeverRepeatTheLastFamilyOrGivenAndSkipRowsAfterAGap) {
    // The null entry leaves id 7 unused and reading stops there, so "Late" with id 8 must not
    // appear among the families.
    table({{"Fa", 1, 1, 1, 0}, {"Fb", 1, 1, 1, 0}, {"Fc", 1, 1, 1, 0}, {"Ga", 2, 1, 2, 0}, {"Gb", 2, 1, 2, 0},
           {"Gc", 2, 1, 2, 0}, {nullptr, 0, 0, 0, 0}, {"Late", 1, 1, 1, 0}, {"Glate", 2, 1, 2, 0}});
    PlayerNameSystem::setSexName(1);
    std::string last;
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string name = PlayerNameSystem::getPalyerChooseName();
        ASSERT_FALSE(name.empty());
        if (i > 0) {
            EXPECT_NE(split(name).first, split(last).first) << i;
            EXPECT_NE(split(name).second, split(last).second) << i;
        }
        seen.insert(split(name).first);
        last = name;
    }
    // The first draw of a run never takes position 1, yet later draws reach every row before the gap.
    EXPECT_EQ(seen, (std::set<std::string>{"Fa", "Fb", "Fc"}));
}

TEST_F(NamesTest, AFirstMatchComesOnceAndOnlyShortPairsAreReturned) {
    // Family 2 ("Long", 3 words) goes with given 5 ("Pair", 2 words) the first time: 5 in all.
    table({{"Tiny", 1, 1, 1, 0}, {"Long", 1, 3, 1, 5}, {"Huge", 2, 5, 2, 0}, {"Big", 2, 4, 2, 0},
           {"Pair", 2, 2, 2, 0}, {"Wee", 2, 1, 2, 0}});
    PlayerNameSystem::setSexName(2);
    const std::string first = PlayerNameSystem::getPalyerChooseName();  // never position 1: "Long"
    EXPECT_EQ(first, "Long.Pair");
    EXPECT_TRUE(PlayerNameSystem::checkFMList(2));
    for (int i = 0; i < 80; ++i) {
        auto [f, g] = split(PlayerNameSystem::getPalyerChooseName());
        // The limit is five words in all: "Tiny" with "Huge" is 1 + 5 = 6 and must not come out,
        // while "Tiny" with "Big" is 5 and may.
        const int words = (f == "Tiny" ? 1 : 3) + (g == "Huge" ? 5 : g == "Big" ? 4 : g == "Pair" ? 2 : 1);
        EXPECT_LT(words, 6) << f << "." << g;
    }
}

TEST_F(NamesTest, TablesThatCannotGiveANameEndWithoutOne) {
    // The only family has 3 words, so its pairs come to 3 + 3 = 6 and 3 + 4 = 7, both over the
    // limit. The draw has to give up with an empty string and not search forever.
    table({{"Solo", 1, 3, 1, 0}, {"Wide", 2, 3, 2, 0}, {"Wider", 2, 4, 2, 0}});
    PlayerNameSystem::setSexName(1);
    EXPECT_EQ(PlayerNameSystem::getPalyerChooseName(), "");
    table({});
    EXPECT_EQ(PlayerNameSystem::getPalyerChooseName(), "");
}

TEST_F(NamesTest, TheShippedTableLoadsWithItsLocaleTextsAndGivesNamesForBothGroups) {
    platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
    Config_LocaleText::init();
    LibraryManager::init();
    ASSERT_NE(PlayerNameDataLib::getNameDataById(1), nullptr);
    EXPECT_EQ(PlayerNameDataLib::getNameDataById(1)->name, Config_LocaleText::transConfig("namePlayerData", 2, "1"));
    // rfind at position 0 is a prefix test: a name still starting with "Config_" would be an
    // untranslated key.
    EXPECT_NE(PlayerNameDataLib::getNameDataById(1)->name.rfind("Config_", 0), 0u);
    PlayerNameSystem::init();
    for (int portrait : {1, 3}) {
        PlayerNameSystem::setSexName(portrait);
        for (int i = 0; i < 20; ++i) {
            const std::string name = PlayerNameSystem::getPalyerChooseName();
            EXPECT_FALSE(name.empty());
            // size() counts bytes, not characters.
            EXPECT_LE(name.size(), 16u) << name;
        }
    }
    platform::FileSystem::load();
}

}  // namespace
