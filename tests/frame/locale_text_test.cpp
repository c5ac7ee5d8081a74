/*
 * Checks text lookup against two small tab-separated files that the fixture writes before each of
 * its tests and Config_LocaleText::init() then reads. The tests look keys up in the table this
 * leaves behind, and the one that moves the search path calls init() again to see the effect. The
 * last test does without the fixture: it points the global search path at the shipped resources,
 * and afterwards loads the file system and the frame modules again.
 */
#include "frame/Config_LocaleText.h"
#include "platform/FileSystem.h"
#include "support/FrameEnv.h"

#include "platform/Log.h"

#include <optional>
#include <string>
#include <vector>

namespace {

using Config_LocaleText::lang;

class LocaleTextTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        writeRes("normal/localize/localText.txt",
                 "key\ttext\nheader\n"
                 "both\tfrom localText\n"
                 "only_local\tlocal\n"
                 "of\t#0# of #1#\n"
                 "second\t#1#\n"
                 "breaks\ta{n}b\n"
                 "colour\t<color=#ff0000>red</color> words\n"
                 "inserted\t[#0#]\n"
                 "list\t|one|two\n");
        writeRes("normal/localize/configLocalText.txt",
                 "key\ttext\nheader\n"
                 "both\tfrom configLocalText\n"
                 "Config_building_1_101\tDock\n");
        // Must come after both files are written, because the table holds what init() read and not
        // what is on disk later.
        Config_LocaleText::init();
    }
};

TEST_F(LocaleTextTest, ConfigLocalTextWinsAndBothFilesAreRead) {
    EXPECT_EQ(lang("both"), "from configLocalText");
    EXPECT_EQ(lang("only_local"), "local");
    // The number in the key is one lower than the number passed: 2 gives Config_building_1_101.
    EXPECT_EQ(Config_LocaleText::getKey("building", 2, "101"), "Config_building_1_101");
    EXPECT_EQ(Config_LocaleText::transConfig("building", 2, "101"), "Dock");
    EXPECT_EQ(Config_LocaleText::getKey("building", 2, "007"), "Config_building_1_007");  // the id as written
}

TEST_F(LocaleTextTest, PlaceholdersCountFromZeroAndKeepWhatHasNoArgument) {
    EXPECT_EQ(lang("of", 3, 5), "3 of 5");
    EXPECT_EQ(lang("of", 3), "3 of #1#");
    // A null, false or empty optional argument ends the filling, so the 5 behind it is not used
    // either. Arguments before it still count, as "a" does below.
    EXPECT_EQ(lang("of", nullptr, 5), "#0# of #1#");
    EXPECT_EQ(lang("of", false, 5), "#0# of #1#");
    EXPECT_EQ(lang("of", "a", false), "a of #1#");
    EXPECT_EQ(lang("of", 2.5, std::string("x")), "2.5 of x");
    EXPECT_EQ(lang("of", std::optional<int>{}, 5), "#0# of #1#");
    // Marks go by number, not by order in the text: #1# takes the second argument and the 3 is
    // dropped.
    EXPECT_EQ(lang("second", 3, 5), "5");
    EXPECT_EQ(lang("of"), "#0# of #1#");
}

TEST_F(LocaleTextTest, MarkupIsRemovedAndLineBreakMarksSplitTheText) {
    EXPECT_EQ(lang("colour"), "red words");
    // Each piece gets a line break after it, the last one too.
    EXPECT_EQ(lang("breaks"), "a\nb\n");
    EXPECT_EQ(lang("only_local"), "local");  // no {n}: no line break added
    // Markup and marks inside inserted values are treated like the text's own.
    EXPECT_EQ(lang("inserted", "<b>x</b>{n}y"), "[x\ny]\n");
    // A < that no > closes is not markup and stays.
    EXPECT_EQ(lang("inserted", "a < b"), "[a < b]");
}

TEST_F(LocaleTextTest, EmptyAndMissingKeysAndListEntries) {
    EXPECT_EQ(lang(""), "");
    EXPECT_EQ(lang("no_such_key"), "no_such_key");
    EXPECT_EQ(lang("no_such_key", 3), "no_such_key");
    // The gap in the locale files is told once, however often the text is shown.
    EXPECT_EQ(platform::Log::count("no text for the key no_such_key"), 1);
    EXPECT_EQ(lang("list", 1), "|one|two");
    // The text splits at its bars, and the nothing before the leading bar is no entry. A text
    // without bars gives an empty list.
    EXPECT_EQ(Config_LocaleText::langList("list"), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(Config_LocaleText::langList("of").empty());
}

TEST_F(LocaleTextTest, MissingLocaleFilesLogAnErrorAndLeaveKeysShowingThemselves) {
    platform::FileSystem::setSearchPaths({resDir() + "elsewhere/"});
    // The key "both" shows itself afterwards, so a new init() drops the earlier entries instead of
    // adding to them.
    Config_LocaleText::init();
    EXPECT_TRUE(logged("##########Error:Text file missing or unreadable: normal/localize/localText.txt"));
    EXPECT_EQ(lang("both"), "both");
}

TEST(ShippedLocaleFiles, HoldTheUnitWordsOfDurations) {
    testsupport::loadFrameModules();
    platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
    Config_LocaleText::init();
    for (const char* key : {"d", "h", "m", "s", "day"}) EXPECT_TRUE(Config_LocaleText::hasKey(key)) << key;
    platform::FileSystem::load();
    testsupport::loadFrameModules();
}

}  // namespace
