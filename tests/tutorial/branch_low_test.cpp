// The level branches of levels 8, 9 and 10 as a player meets them: a stage fight raises the
// level, the level-up popup, the won screen and the stage list reopened after the fight run the
// first indexes, and the harbour leads on through the welfare centre's sign-in (8), the building
// menu and the supply screen (9), and the level rewards, a ship built from blueprint 105, put into
// line-up slot 4 and remoulded (10). Each step's highlight is checked on its host, its dialogue
// tapped through and its target tapped; the funnel marks reach the web service.

#include "game/client_env.h"

#include "support/TalkCheck.h"

#include "harbour/BuildingOptData.h"
#include "harbour/SupplyPanel.h"
#include "lineup/MarinePanel.h"
#include "player/PlayerOptData.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShiptransformPanel.h"
#include "toolkit/List.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"

#include <map>
#include <string>

namespace {

namespace tm = TutorialManager;

constexpr int kStage = 100101;  // won before: no story talk before its fight

class BranchLowTest : public clienttest::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // A player past the main line, one fight (120 experience) short of the next level.
        player()["guidestep"] = 150;
    }
    // The level before `level`, 20 experience short of it (exp.txt).
    void oneFightBelow(int level) {
        static const std::map<int, int> kNeed = {{8, 2000}, {9, 2475}, {10, 3000}};
        player()["level"] = level - 1;
        player()["exp"] = kNeed.at(level) - 20;
    }
    static int index() { return tm::state().branch_index; }
    static int branch() { return tm::state().branch_type; }
    static engine::Node* overlayHost() {
        const auto& o = tm::state().currentOverlay;
        return o ? o->parent() : nullptr;
    }
    // A tap at the centre of the screen, where nothing of a step is pointed at.
    void tapScreen() {
        const engine::Size size = engine::Director::instance().visibleSize();
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began({size.width / 2, size.height / 2});
        touch.ended({size.width / 2, size.height / 2});
        play(2);
    }
    // The step's overlay is up on `host`: its dialogue of `pages` pages is tapped through, and the
    // arrow shows.
    void expectOverlayOn(engine::Node* host, int pages, const char* what) {
        ASSERT_NE(host, nullptr) << what;
        ASSERT_EQ(overlayHost(), host) << what << " at index " << index();
        int turned = 0;
        for (; turned < 5 && tm::dialogueShown(); ++turned) {
            EXPECT_EQ(talkcheck::talkFaults(), "") << what << " page " << turned + 1;
            tapScreen();
        }
        EXPECT_EQ(turned, pages) << what;
        EXPECT_TRUE(visible(arrow())) << what;
    }
    void expectOnTopPanel(const char* what, int pages = 0) { expectOverlayOn(tm::topPanelLayout(), pages, what); }
    void expectOnHud(const char* what, int pages = 0) { expectOverlayOn(tm::hudContainer(), pages, what); }
    static engine::Node* arrow() {
        const auto& o = tm::state().currentOverlay;
        return o ? named("guide_arrow", o.get()) : nullptr;
    }
    bool marked(std::string_view step) {
        const std::string id(tm::webMarkId(step));
        for (const auto& r : webRequestsAsSent("/event"))
            if (r.param("log").value_or("").find("," + id + ",") != std::string::npos) return true;
        return false;
    }
    // Every mark of `steps` reaches the web service.
    void expectMarks(std::initializer_list<std::string_view> steps) {
        for (std::string_view s : steps)
            EXPECT_TRUE(playUntil([&] { return marked(s); }, 30 * 5)) << "mark of " << s;
    }

    static engine::Button* button(engine::Node* group, std::string_view name) {
        return group ? toolkit::findWidget<engine::Button>(group, name) : nullptr;
    }

    // From the harbour: the stage fight that levels the player up to `level`; the popup opening
    // and closing run indexes 1 and 2, the stage list reopened after the won screen runs index
    // 3, whose back button is pointed at (and which skips index 4 where the harbour entry runs
    // index 5); its tap shows the harbour, which runs the next index.
    void levelUpAndBackToHarbour(int level, int branchId, int harbourIndex) {
        const int afterBack = harbourIndex - 1;
        ASSERT_NO_FATAL_FAILURE(openStageList());
        ASSERT_NO_FATAL_FAILURE(fightStage(kStage));
        ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up";
        EXPECT_EQ(PlayerOptData::getLevel(), level);
        EXPECT_EQ(branch(), branchId);
        ASSERT_TRUE(playUntil([] { return index() == 1; })) << "the popup runs index 1";
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        EXPECT_EQ(index(), 2) << "closing the popup runs index 2";
        EXPECT_EQ(tm::state().currentOverlay, nullptr);

        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; }));
        play(30);
        tap(button(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
        ASSERT_TRUE(playUntil([&] { return MainWorldStageSelectNormalPanel::shown() != nullptr && index() == afterBack; }))
            << "the stage list reopened after the fight runs index 3";
        ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("the stage list's back button"));
        play(30);  // the list's opening animation
        tap(button(panelWidget("topLeft"), "btn_back"));
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
            << "the harbour";
        ASSERT_TRUE(playUntil([&] { return index() == harbourIndex; })) << "the harbour entry runs the branch";
        EXPECT_EQ(branch(), branchId);
        play(10);
    }
    void levelTenToTheShipyard(bool blueprint105);
};

// lvl_8: the harbour points at the welfare centre, which opens on its daily sign-in tab and ends
// the branch.
TEST_F(BranchLowTest, LevelEightLeadsToTheWelfareCentresSignIn) {
    oneFightBelow(8);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(levelUpAndBackToHarbour(8, tm::lvl_8, 4));
    ASSERT_NO_FATAL_FAILURE(expectOnHud("the welfare centre button", 1));

    tap(hud("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    play(5);
    EXPECT_EQ(ActivityPanel::instance()->shownTab(), 5) << "the daily sign-in tab";
    EXPECT_EQ(branch(), tm::BRANCH_NONE);
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    EXPECT_FALSE(tm::isRun());
    expectMarks({"lvl8_onStep03", "lvl8_onStep04"});
    EXPECT_EQ(platform::Log::count("standin: DceGuideStep"), 0) << "a branch sends no checkpoint";
}

// lvl_9: the back button skips index 4; the harbour points at the building menu's toggle, and
// only once it is tapped at the supply entry; the supply screen points at the normal supply, whose
// request ends the branch.
TEST_F(BranchLowTest, LevelNineLeadsThroughTheBuildingMenuToTheNormalSupply) {
    oneFightBelow(9);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(levelUpAndBackToHarbour(9, tm::lvl_9, 5));
    ASSERT_NO_FATAL_FAILURE(expectOnHud("the building menu's toggle", 1));

    tap(hud("bottomRight", "sys_btn/open_btn/btn"));
    EXPECT_EQ(index(), 6);
    ASSERT_NO_FATAL_FAILURE(expectOnHud("the supply entry"));
    EXPECT_TRUE(visible(hud("bottomRight", "sys_btn/supply_btn/btn"))) << "the menu is open";
    // Unrotated, the arrow stands right of its target pointing left.
    EXPECT_FLOAT_EQ(arrow()->rotation(), 0);
    EXPECT_GT(arrow()->convertToWorldSpaceAR({0, 0}).x, testsupport::boxCentre(hud("bottomRight", "sys_btn/supply_btn")).x);

    tap(hud("bottomRight", "sys_btn/supply_btn/btn"));
    ASSERT_TRUE(playUntil([] { return SupplyPanel::instance() != nullptr; })) << "the supply screen";
    EXPECT_EQ(index(), 7);
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("the normal supply", 1));
    EXPECT_FLOAT_EQ(arrow()->rotation(), 180);
    EXPECT_LT(arrow()->convertToWorldSpaceAR({0, 0}).x, testsupport::boxCentre(panelWidget("btn_normal_supply")).x);
    play(10);

    const int before = received("DceGetCenterGold");
    tap(button(panelWidget("btn_normal_supply"), "btn_blue"));
    EXPECT_TRUE(playUntil([&] { return received("DceGetCenterGold") == before + 1; })) << "the supply request";
    EXPECT_EQ(branch(), tm::BRANCH_NONE);
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(tm::state().currentOverlay, nullptr) << "forgotten with the branch";
    EXPECT_NE(SupplyPanel::instance(), nullptr);
    expectMarks({"lvl9_onStep03", "lvl9_onStep05", "lvl9_onStep08", "lvl9_onStep06"});
}

// lvl_10 from the level-up to the shipyard opened from the harbour (index 9): the level rewards
// claimed from the welfare centre; closing the reward popup closes the centre too and points at
// the shipyard at once. Three ships fill the first three slots, an idle Kestrel (40700) waits, and
// blueprint 105 (a Petrel), when held, lies on the fourth row, partly out of view until the
// shipyard scrolls to it.
void BranchLowTest::levelTenToTheShipyard(bool blueprint105) {
    oneFightBelow(10);
    scenario()["welfare"]["record"]["level"] = 6;  // the level-6 rewards taken, those of 10 due
    scenario()["ships"] = nlohmann::json::parse(R"({
        "list": [{"id": "501", "shipid": 20505, "level": 12, "name": "Resolute"},
                 {"id": "502", "shipid": 10101, "level": 12, "name": "Aurora"},
                 {"id": "504", "shipid": 30400, "level": 8, "name": "Albatross"},
                 {"id": "503", "shipid": 40700, "level": 10, "name": "Swift"}],
        "fleet": ["501", "502", "504"], "captain": "501",
        "papers": {"1": 1, "3": 1, "4": 1, "105": 1}})");
    if (!blueprint105) scenario()["ships"]["papers"].erase("105");
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(levelUpAndBackToHarbour(10, tm::lvl_10, 4));
    ASSERT_NO_FATAL_FAILURE(expectOnHud("the welfare centre button", 1));

    // 5: the level-rewards tab, its first row's claim.
    tap(hud("bottomRight", "btn_huodong/btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    EXPECT_EQ(index(), 5);
    EXPECT_EQ(ActivityPanel::instance()->shownTab(), 7) << "the level rewards";
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("the level reward's claim"));
    play(10);
    ListItem* row = ActivityPanel::getGuidestep();
    ASSERT_NE(row, nullptr);
    tap(button(toolkit::findWidget(row->view().get(), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the reward popup";
    EXPECT_EQ(index(), 6);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    play(10);

    // Its OK: 7 closes the centre with the popup, 8 points at the shipyard building at once.
    tap(button(panelWidget("btn_red"), "btn_red"));
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_EQ(ActivityPanel::instance(), nullptr) << "the welfare centre closes with the popup";
    EXPECT_EQ(index(), 8);
    ASSERT_NO_FATAL_FAILURE(expectOnHud("the shipyard building", 1));
    play(10);

    tap(BaseScene::getBuildingList().at(BUILD_SHIPFACTORY)->dio());
    ASSERT_TRUE(playUntil([] { return ShipyardPanel::instance() != nullptr; })) << "the shipyard";
    EXPECT_EQ(index(), 9);
}

// lvl_10 to its end: blueprint 105's ship is built, the Kestrel put into line-up slot 4 from the
// ship choice scrolled to it, and remoulded from its card.
TEST_F(BranchLowTest, LevelTenLeadsFromTheLevelRewardsToAShipBuiltSetAndRemoulded) {
    ASSERT_NO_FATAL_FAILURE(levelTenToTheShipyard(true));
    // 9: the shipyard scrolled to blueprint 105, its build button.
    ASSERT_NE(ShipyardPanel::getGuidestep_2(), nullptr) << "the row of blueprint 105 is in view";
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("blueprint 105's build button"));
    play(10);
    tap(button(toolkit::findWidget(ShipyardPanel::getGuidestep_2()->view().get(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
    EXPECT_EQ(index(), 10);

    // The build reply closes the popup (11), which closes the shipyard and points at the line-up
    // button (12).
    ShipyardShipGet::instance()->editBox()->enterText("Petrel");
    play(1);
    tap(button(toolkit::findWidget(ShipyardShipGet::instance()->layout(), "panel_btn"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() == nullptr && ShipyardPanel::instance() == nullptr; }))
        << "the ship built";
    EXPECT_TRUE(platform::Log::contains("standin: create ship 40800: 0"));
    EXPECT_EQ(index(), 12);
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    ASSERT_NO_FATAL_FAILURE(expectOnHud("the line-up button", 1));

    // 13: slot 4, the strip moved up to show it.
    tap(hud("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    EXPECT_EQ(index(), 13);
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("line-up slot 4"));
    play(10);
    tap(toolkit::findWidget(MarinePanel::getTutorial_4(), "ship_bg"));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() != nullptr; })) << "the ship choice";
    EXPECT_EQ(index(), 14);

    // 14: the ship choice scrolled to the Kestrel (40700).
    ASSERT_NE(ShipChangePanel::getGuidestep_2(), nullptr) << "ship 40700's row is in view";
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("ship 40700's choice"));
    play(10);
    tap(button(toolkit::findWidget(ShipChangePanel::getGuidestep_2(), "btn_red"), "btn_red"));
    // The slot reply closes the choice (15), which runs 16 at once: the ship in the middle.
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() == nullptr && index() == 16; })) << "the slot set";
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("the ship in the middle", 1));
    EXPECT_EQ(MarinePanel::instance()->currentSlot(), 4);
    play(30);

    // 17: the ship card's remould button; 18: the remould screen's.
    tap(MarinePanel::instance()->cardOf(4));  // the card the pager shows
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    EXPECT_EQ(index(), 17);
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("the ship card's remould"));
    play(10);
    tap(button(panelWidget("btn_red1"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShiptransformPanel::instance() != nullptr; })) << "the remould screen";
    EXPECT_EQ(ShiptransformPanel::instance()->record()->serverData.id(), "503") << "the Kestrel set into slot 4";
    EXPECT_EQ(index(), 18);
    ASSERT_NO_FATAL_FAILURE(expectOnTopPanel("the remould button", 1));
    play(10);

    const int before = received("DceRemouldShip");
    tap(button(panelWidget("btn_red"), "btn_red"));
    EXPECT_TRUE(playUntil([&] { return received("DceRemouldShip") == before + 1; })) << "the remould request";
    EXPECT_EQ(branch(), tm::BRANCH_NONE);
    EXPECT_EQ(index(), 0);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    expectMarks({"lvl10_onStep03", "lvl10_onStep04", "lvl10_onStep05", "lvl10_onStep08", "lvl10_onStep09",
                 "lvl10_onStep12", "lvl10_onStep13", "lvl10_onStep14", "lvl10_onStep16", "lvl10_onStep17",
                 "lvl10_onStep18"});
}

// A data set without blueprint 105 leaves the shipyard's step without a target: no highlight.
TEST_F(BranchLowTest, WithoutBlueprint105TheShipyardShowsNoHighlight) {
    ASSERT_NO_FATAL_FAILURE(levelTenToTheShipyard(false));
    EXPECT_EQ(ShipyardPanel::getGuidestep_2(), nullptr);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    EXPECT_EQ(branch(), tm::lvl_10) << "the branch waits at its index";
}

}  // namespace
