#include "support/ScreenEnv.h"

#include "battle/BattleSystem.h"
#include "campaign/AtlasMainPanel.h"
#include "medals/MedalTables.h"
#include "campaign/AtlasSystem.h"
#include "shipgrowth/PaperDataLib.h"
#include "frame/Config_LocaleText.h"
#include "engine/Label.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <vector>

namespace {

void collectText(engine::Node* n, std::string& out) {
    if (auto* l = dynamic_cast<engine::Label*>(n); l && l->color() != engine::Colors::Black) out += l->string();
    for (const auto& c : n->children()) collectText(c.get(), out);
}

// Every coloured run of the newest toast, without the shadows.
std::string newestToastRuns() {
    const auto toasts = GlobalSystem::liveToasts();
    std::string out;
    if (!toasts.empty()) collectText(toasts.back().get(), out);
    return out;
}

// Blueprints 7 (quality 3, bonus kind 11 of 3) and 8 (quality 2, bonus kind 10 of 150).
constexpr const char* kPapers =
    "id\tname\tquality\tshipId\tpieceId\tpieceCount\tshipType\tunused\torder\tbuffType\tbuffValue\n"
    "int\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\n"
    "7\t\t3\t0\t0\t0\t1\t0\t1\t11\t3\n"
    "8\t\t2\t0\t0\t0\t1\t0\t2\t10\t150\n";

// The name the blueprint table gives a row.
std::string paperName(int id) { return Config_LocaleText::transConfig("paperData", 2, std::to_string(id)); }

class AtlasToastTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        PlayerOptData::load();
        BattleSystem::load();
        AtlasSystem::load();
        AtlasMainPanel::load();
        PaperDataLib::load();
        // In the test's own folder: the tests of this fixture run side by side.
        std::ofstream(writableDir() + "/paperData.txt") << kPapers;
        PaperDataLib::processData(writableDir() + "/", "paperData.txt");
        // Medal 3: quality 4, an atlas bonus of kind 10 worth 150.
        MedalDecDataLib::load();
        std::ofstream(writableDir() + "/medalData.txt")
            << "id\tname\tequipfor\tquality\tmedalType\tbuff\tbuffValue\texp\ticon\tdesc\tcollectid\tcollectbuff"
               "\tcollectbuffvalue\tdesc_collect\tcollecticon\n"
               "int\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\tval\n"
               "3\t\t0\t4\t1\t1\t10\t0\tanchor.png\t\t1\t10\t150\t\tanchor_big.png\n";
        MedalDecDataLib::processData(writableDir() + "/", "medalData.txt");
    }
    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::load();
        PaperDataLib::load();
        MedalDecDataLib::load();
        AtlasMainPanel::load();
        AtlasSystem::load();
        BattleSystem::load();
        ScreenEnv::TearDown();
    }
    // A stage fight whose attacking line-up has that power, ended as the player ends it: the
    // battle flushes the entries queued during it.
    static void endFight(long long power) {
        DseBattleStart m;
        m.set_type(BattleSystem::BATTLE_TYPE_MAIN_PVE);
        m.mutable_atktac()->set_power(power);
        BattleSystem::onBattleEnter(m);
        BattleSystem::endBattle();
    }
    static DseAddOwnedPaper paper(int id, int newpower) {
        DseAddOwnedPaper m;
        m.set_paperid(id);
        m.set_newpower(newpower);
        return m;
    }
    static std::string bonus(int kind, const std::string& value) {
        std::string t = lang("panel_atlas_main_panel_buff_txt_" + std::to_string(kind));
        return t.replace(t.find("#0#"), 3, value);
    }
};

TEST_F(AtlasToastTest, BonusValueIsScaledByItsKind) {
    struct Case {
        int kind, value;
        const char* text;
    };
    for (const Case c : {Case{11, 3, "3"}, Case{10, 3, "0.03"}, Case{17, 3, "0.3"}, Case{2, 150, "1.5"},
                         Case{2, 300, "3"}, Case{17, 25, "2.5"}})
        EXPECT_EQ(AtlasMainPanel::showBuffForShipByData({"x", 1, c.kind, c.value}), bonus(c.kind, c.text))
            << c.kind << "/" << c.value;
}

TEST_F(AtlasToastTest, BlueprintToastMeasuresGainAgainstPowerBefore) {
    AtlasMainPanel::showMsg(nullptr);
    EXPECT_EQ(newestToastRuns(), "");
    const auto m = paper(7, 1500);
    AtlasMainPanel::showMsg(&m, 1200);
    const std::string shown = newestToastRuns();
    EXPECT_NE(shown.find(paperName(7)), std::string::npos) << shown;
    EXPECT_NE(shown.find("300"), std::string::npos) << shown;
    EXPECT_NE(shown.find(bonus(11, "3")), std::string::npos) << shown;

    // An id missing from the table raises nothing.
    frames(1);
    seconds(10);
    const auto unknown = paper(99, 10);
    AtlasMainPanel::showMsg(&unknown, 0);
    EXPECT_EQ(newestToastRuns(), "");
}

TEST_F(AtlasToastTest, QueuedEntriesAreToastedOnFlushAndTheQueueEmptied) {
    AtlasMainPanel::addPkg(paper(7, 1000));
    AtlasMainPanel::addPkg(paper(99, 1000));
    AtlasMainPanel::addPkg(paper(8, 1100));
    EXPECT_EQ(AtlasMainPanel::getPkg().size(), 3u);
    endFight(900);
    EXPECT_TRUE(AtlasMainPanel::getPkg().empty());
    const std::string shown = newestToastRuns();
    EXPECT_NE(shown.find(paperName(8)), std::string::npos) << shown;
    EXPECT_NE(shown.find("200"), std::string::npos) << shown;
}

TEST_F(AtlasToastTest, MedalBonusIsShownUnscaled) {
    DseAddSoulOwnedPaper m;
    m.set_paperid(3);
    m.set_newpower(50);
    AtlasMainPanel::showMedalMsg(&m, 20);
    const std::string shown = newestToastRuns();
    EXPECT_NE(shown.find(bonus(10, "150")), std::string::npos) << shown;
    EXPECT_NE(shown.find("30"), std::string::npos) << shown;
}

TEST_F(AtlasToastTest, ReplyOpensTheScreenOnlyWhileTheFlagIsUp) {
    PlayerOptData::setLevel(AtlasMainPanel::MEDAL_LEVEL);
    const DseOwnedPaper reply;
    AtlasSystem::openAtlasPanel(reply);
    EXPECT_EQ(AtlasMainPanel::instance(), nullptr);

    AtlasSystem::setAtlasPanelFlag(true);
    AtlasSystem::setAtlasPanelType(2);
    AtlasSystem::openAtlasPanel(reply);
    AtlasMainPanel* opened = AtlasMainPanel::instance();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->currentTab(), 2);
    EXPECT_FALSE(AtlasSystem::getAtlasPanelFlag());
    // The second reply of a doubled request opens nothing more.
    opened->closePanel();
    AtlasSystem::openAtlasPanel(reply);
    EXPECT_EQ(AtlasMainPanel::instance(), nullptr);
}

// Outside a battle a new entry is measured against the last known power, and so is one of a
// battle without a record of its line-up; the HUD's opening action reaches the atlas.
TEST_F(AtlasToastTest, LastKnownPowerMeasuresTheGainAndTheHudOpensTheAtlas) {
    PlayerOptData::setPower(1000);
    const auto seven = paper(7, 1250);
    AtlasMainPanel::showMsg(&seven);
    EXPECT_NE(newestToastRuns().find("250"), std::string::npos) << newestToastRuns();

    seconds(10);
    AtlasMainPanel::addPkg(paper(8, 1400));
    endFight(0);
    EXPECT_NE(newestToastRuns().find("400"), std::string::npos) << newestToastRuns();
    EXPECT_TRUE(AtlasMainPanel::getPkg().empty());

    PlayerOptData::setLevel(AtlasMainPanel::MEDAL_LEVEL);
    AtlasSystem::open(2);  // the home HUD's atlas opener
    EXPECT_TRUE(AtlasSystem::getAtlasPanelFlag());
    AtlasSystem::openAtlasPanel(DseOwnedPaper{});
    ASSERT_NE(AtlasMainPanel::instance(), nullptr);
    EXPECT_EQ(AtlasMainPanel::instance()->currentTab(), 2);
}

}  // namespace
