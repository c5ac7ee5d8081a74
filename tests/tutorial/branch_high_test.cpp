// The level branches of levels 12 to 19 as a player meets them: a stage fight against the stand-in
// raises the level, the level-up popup and the reopened stage list advance the branch, and each
// step points at its widget on the screen the player has just opened, until the branch ends.

#include "game/client_env.h"

#include "support/TalkCheck.h"
#include "tutorial/DialogueText.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaTables.h"
#include "arena/PlunderFightPanel.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderPopups.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "campaign/MainWorldStageSelectSpecialPanel.h"
#include "campaign/MainWorldCampaignUI.h"
#include "campaign/MainWorldSystem.h"
#include "guild/GuildJoinPanel.h"
#include "frame/ColorLabel.h"
#include "frame/LibraryManager.h"
#include "harbour/BuildingOptData.h"
#include "harbour/ScienceCenterPanel.h"
#include "toolkit/List.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialOverlay.h"
#include "welfare/ActivityPanel.h"

#include <string>
#include <vector>

namespace {

namespace tm = TutorialManager;

// Plays a level branch from the won fight to its end. The order matters: oneFightShortOf() and
// changes to scenario() come before logIn(), then a stage is won, the popup closed and the won
// screen left, and only then do the branch's own steps begin. The helpers that use ASSERT return
// only from themselves on failure, so the tests wrap the ones they build on in
// ASSERT_NO_FATAL_FAILURE; without it a test would play on from the wrong screen.
class BranchHighTest : public clienttest::ClientTest {
protected:
    // A player past the main line, one won fight short of `level` (a stage fight gives 120) by
    // the level table the server levels the player with.
    void oneFightShortOf(int level) {
        // Column 1 of the table is the level and column 2 the experience it needs. If the row
        // needs 1000, the player starts at 950 and the fight's 120 brings 1070, enough for the
        // level. A level without a row leaves 0 here, and the check below stops the test before
        // the player's experience could be set to nothing or less.
        int needed = 0;
        for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "exp.txt").rows)
            if (LibraryManager::intAt(f, 1) == level) needed = LibraryManager::intAt(f, 2);
        ASSERT_GT(needed, 50) << "level " << level;
        player()["level"] = level - 1;
        player()["exp"] = needed - 50;
    }

    // The fight on the first normal stage, until the won screen and the level-up are up.
    void winANormalStage() {
        ASSERT_NO_FATAL_FAILURE(openStageList());
        ASSERT_NO_FATAL_FAILURE(fightStage(100101));
        // Both panels are waited for because the next helpers use both: the level-up is closed
        // first, then the won screen is left by its button.
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() && PlayerLevelUpPanel::instance(); }))
            << "the won screen with the level-up";
    }
    // The fight on the first special stage.
    void winASpecialStage() {
        // The special stage is reached by hand through the interface: the campaign button, the
        // special area's button on the map, the stage that the map offers as its guide step, then
        // the fight button of the selection panel.
        tap(hud("bottomRight", "btn_campaign/btn_campaign"));
        ASSERT_TRUE(playUntil([this] { return named("btn_special") != nullptr; })) << "the campaign map";
        play(10);
        tap(toolkit::findWidget<engine::Button>(named("btn_special"), "btn_redLab"));
        ASSERT_TRUE(playUntil([] {
            // The battle type alone is not enough: the guide step is the very node tapped next, so
            // it has to exist as well.
            return MainWorldSystem::getCurrentBattleType() == MainWorldSystem::BATTLE_TYPE_SPECIAL &&
                   MainWorldCampaignScene::getGuidestep() != nullptr;
        })) << "the special map";
        play(10);
        tap(MainWorldCampaignScene::getGuidestep());
        ASSERT_TRUE(playUntil([] { return MainWorldStageSelectSpecialPanel::shown() != nullptr; }));
        play(10);
        tap(toolkit::findWidget<engine::Button>(MainWorldStageSelectSpecialPanel::shown()->getChild("btn_fight"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return SceneSystem::currentSceneAs<BattleScene>() != nullptr; })) << "the battle";
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() && PlayerLevelUpPanel::instance(); }))
            << "the won screen with the level-up";
    }

    // The popup's two advances (0.5 s after it opens, and its close), then the won screen left by
    // its close button: the stage list reopens and points at its back button.
    void throughThePopupToTheStageList(bool special = false) {
        // The first advance comes from a timer and has to be waited for; the second comes from
        // closing the popup, so the index can be compared at once. Together they take the branch
        // from 0 to 1 to 2, on a normal and on a special stage alike.
        ASSERT_TRUE(playUntil([] { return tm::state().branch_index == 1; })) << "the popup's first advance";
        ASSERT_NO_FATAL_FAILURE(closeLevelUp());
        EXPECT_EQ(tm::state().branch_index, 2);
        ASSERT_NO_FATAL_FAILURE(leaveTheWonScreen());
        ASSERT_TRUE(playUntil([special] {
            // The two lists are different classes, so both are cast to their common base to give
            // the conditional one type. The overlay is part of the condition because the list can
            // be up before its step is shown, and callers go on to examine that step.
            return (special ? static_cast<BasePanel*>(MainWorldStageSelectSpecialPanel::shown())
                            : static_cast<BasePanel*>(MainWorldStageSelectNormalPanel::shown())) &&
                   tm::state().currentOverlay;
        })) << "the stage list reopened with its step";
    }

    void leaveTheWonScreen() {
        play(10);
        ASSERT_NE(BattleOverWinPanel::instance(), nullptr);
        engine::Node* group = BattleOverWinPanel::instance()->getChild("btn_close");
        ASSERT_NE(group, nullptr);
        tap(toolkit::findWidget<engine::Button>(group, "btn_red"));
        ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() == nullptr; }));
    }

    // The back button of the stage list pointed at, tapped: the harbour entry runs the next step.
    void backToTheHarbour(int side) {
        // This step has an arrow but no dialogue, hence the null page. The overlay is examined
        // before the tap, since going back leaves the panel that hosts it.
        expectOverlayOnTopPanel();
        expectArrow(side, nullptr);
        play(10);
        tapThrough();
        tap(toolkit::findWidget<engine::Button>(panelWidget("topLeft"), "btn_back"));
        // The harbour counts as reached only when the scene and its interface are both current,
        // because the next step's overlay is looked for in the interface's container.
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() && SceneSystem::currentUIAs<BaseUI>(); })) << "the harbour";
        play(5);
    }

    // A touch at a point of the screen.
    void tapAt(engine::Vec2 p) {
        // The touch goes to a bare point, for places where no widget is meant: turning a dialogue
        // page, or a spot on a picture outside its view's box.
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(p);
        touch.ended(p);
        play(2);
    }
    void tapCentre() {
        const engine::Size screen = engine::Director::instance().visibleSize();
        tapAt({screen.width / 2, screen.height / 2});
    }
    // Turns the dialogue's pages, if the step shows one.
    void tapThrough() {
        // Five pages is the limit, so that a dialogue that never closes fails the check below
        // instead of looping for ever. Each page is checked for faults before it is turned, and a
        // step without a dialogue passes straight through.
        for (int page = 0; page < 5 && tm::dialogueShown(); ++page) {
            EXPECT_EQ(talkcheck::talkFaults(), "") << "index " << tm::state().branch_index << " page " << page + 1;
            tapCentre();
        }
        EXPECT_FALSE(tm::dialogueShown());
    }
    static engine::Node* overlayHost() {
        const auto& o = tm::state().currentOverlay;
        return o ? o->parent() : nullptr;
    }
    void expectOverlayOnTopPanel() {
        ASSERT_NE(tm::state().currentOverlay, nullptr);
        // A step on a panel hangs in the layout of the topmost panel. With no panel open the
        // expected host is null, so an overlay attached somewhere else fails.
        EXPECT_EQ(overlayHost(), topPanel() ? topPanel()->layout() : nullptr);
    }
    void expectOverlayOnHud() {
        ASSERT_NE(tm::state().currentOverlay, nullptr);
        // A step on the harbour or the campaign map hangs in the container of the current
        // interface instead of in a panel.
        EXPECT_EQ(overlayHost(), SceneSystem::currentUI() ? SceneSystem::currentUI()->container().get() : nullptr);
    }
    // The arrow stands on `side` of the target; the dialogue shows the page of `page`, or none.
    static void expectArrow(int side, const char* page) {
        // The arrow is looked up inside the current overlay only, so one left behind by an earlier
        // step does not count.
        engine::Node* arrow = tm::state().currentOverlay ? named("guide_arrow", tm::state().currentOverlay.get()) : nullptr;
        ASSERT_NE(arrow, nullptr);
        // The arrow's rotation tells its side: 0 to the right of the target, 90 below, 180 to the
        // left and 270 above. ARROW_LEFT is what remains when the other three do not match.
        const float turn = side == tm::ARROW_ABOVE ? 270 : side == tm::ARROW_BELOW ? 90 : side == tm::ARROW_RIGHT ? 0 : 180;
        EXPECT_FLOAT_EQ(arrow->rotation(), turn);
        // A null page is a demand too: it requires that no dialogue is shown. With a page given,
        // the text on the screen has to equal the locale text without its colour marks.
        EXPECT_EQ(tm::dialogueShown(), page != nullptr);
        if (page) {
            EXPECT_EQ(tutorialtest::pageText(), tutorialtest::shownText(page));
        }
    }
    static void expectEnded() {
        // An ended branch has its type, index and special flag all reset. The overlay is left to
        // the callers to check.
        EXPECT_EQ(tm::state().branch_type, tm::BRANCH_NONE);
        EXPECT_EQ(tm::state().branch_index, 0);
        EXPECT_FALSE(tm::state().Spe_flag);
    }

    // The funnel marks the web service got, in the order the client sent them.
    std::vector<std::string> marks() {
        std::vector<std::string> out;
        for (const auto& r : webRequestsAsSent("/event")) {
            const std::string log = r.param("log").value_or("");
            // uid, region, channel, model, mark, origin, open id
            size_t at = 0;
            // Four commas are skipped to reach the fifth field. In "7,1,2,3,m,o" the position goes
            // 0, 2, 4, 6, 8, and the text from 8 up to the next comma is "m". A request without a
            // log gives an empty mark.
            for (int field = 0; field < 4 && at != std::string::npos; ++field) at = log.find(',', at) + 1;
            out.push_back(log.substr(at, log.find(',', at) - at));
        }
        return out;
    }
    bool marked(const std::string& id) {
        // Only presence is tested, not order or number. Requests arrive some time after the step
        // that sent them, so tests wait for a branch's last mark and compare the earlier ones
        // directly.
        for (const auto& m : marks())
            if (m == id) return true;
        return false;
    }

    // The walks through levels 18 and 19 are written once and run for a normal and a special
    // stage; the flag selects the fight and moves the expected indexes by one.
    void levelEighteen(bool special, bool withArt = false);
    void levelNineteen(bool special);
};

TEST_F(BranchHighTest, LevelTwelvePointsAtTheChallengeHubAndEndsOnItsDialogue) {
    ASSERT_NO_FATAL_FAILURE(oneFightShortOf(12));
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(winANormalStage());
    EXPECT_EQ(tm::state().branch_type, tm::lvl_12);
    ASSERT_NO_FATAL_FAILURE(throughThePopupToTheStageList());
    // The popup left the index at 2 and the reopened list shows its step at 4, so index 3 has no
    // step of its own to wait for.
    EXPECT_EQ(tm::state().branch_index, 4) << "the back button skips the empty index";
    ASSERT_NO_FATAL_FAILURE(backToTheHarbour(tm::ARROW_BELOW));

    EXPECT_EQ(tm::state().branch_index, 5);
    expectOverlayOnHud();
    expectArrow(tm::ARROW_ABOVE, "lvl12_onStep05");
    tapThrough();
    tap(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_ship"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() && tm::state().branch_index == 6; }))
        << "the hub advances 0.2 s after it opens";
    expectOverlayOnTopPanel();
    EXPECT_EQ(tutorialtest::pageText(), tutorialtest::shownText("lvl12_onStep06"));
    EXPECT_EQ(tm::state().branch_type, tm::lvl_12) << "the dialogue waits for a touch";

    // One touch away from the screen's centre is enough: this last step asks for no particular
    // widget, and the branch has ended by the time the touch is over.
    tapAt({100, 100});
    expectEnded();
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_TRUE(playUntil([this] { return marked("20hdbz03duihua"); }));
    EXPECT_TRUE(marked("20hdbz01fanhuijidi"));
    EXPECT_TRUE(marked("20hdbz02zhengba"));
}

TEST_F(BranchHighTest, LevelThirteenPointsAtTheWelfareCentreWhoseOpeningEndsTheBranch) {
    ASSERT_NO_FATAL_FAILURE(oneFightShortOf(13));
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(winANormalStage());
    EXPECT_EQ(tm::state().branch_type, tm::lvl_13);
    ASSERT_NO_FATAL_FAILURE(throughThePopupToTheStageList());
    ASSERT_NO_FATAL_FAILURE(backToTheHarbour(tm::ARROW_BELOW));

    EXPECT_EQ(tm::state().branch_index, 5);
    expectOverlayOnHud();
    expectArrow(tm::ARROW_ABOVE, "lvl13_onStep05");
    tapThrough();
    tap(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_huodong"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    // Nothing more is touched here: the panel's opening is itself the last advance.
    expectEnded();
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_TRUE(playUntil([this] { return marked("20scyd02huodong"); }));
    EXPECT_TRUE(marked("20scyd01fanhuijidi"));
}

// With the first-recharge reward taken (the welfare data says so) level 13 starts nothing, and
// its popup does not advance.
TEST_F(BranchHighTest, LevelThirteenWithTheFirstRechargeRewardTakenStartsNothing) {
    ASSERT_NO_FATAL_FAILURE(oneFightShortOf(13));
    scenario()["welfare"] = {{"record", {{"first_recharge", true}}}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    // The welfare centre is visited before the fight, so that the record with the reward taken is
    // already known when the level-up decides whether to start a branch.
    tap(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_huodong"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() != nullptr; })) << "the welfare centre";
    play(10);
    tap(panelWidget("close"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::instance() == nullptr; }));

    ASSERT_NO_FATAL_FAILURE(winANormalStage());
    EXPECT_EQ(tm::state().branch_type, tm::BRANCH_NONE);
    // A second is longer than the 0.5 s after which the popup would advance a running branch, so
    // an index still at 0 later on means that it did not advance.
    playSeconds(1);
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    ASSERT_NO_FATAL_FAILURE(leaveTheWonScreen());
    playSeconds(1);
    EXPECT_EQ(tm::state().branch_index, 0);
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    // With no branch there are no steps, so not one funnel mark may have been sent.
    EXPECT_TRUE(marks().empty());
}

TEST_F(BranchHighTest, LevelFourteenPointsAtTheScienceCentreAndItsFirstUpgrade) {
    ASSERT_NO_FATAL_FAILURE(oneFightShortOf(14));
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(winANormalStage());
    EXPECT_EQ(tm::state().branch_type, tm::lvl_14);
    ASSERT_NO_FATAL_FAILURE(throughThePopupToTheStageList());
    ASSERT_NO_FATAL_FAILURE(backToTheHarbour(tm::ARROW_BELOW));

    EXPECT_EQ(tm::state().branch_index, 5);
    expectOverlayOnHud();
    expectArrow(tm::ARROW_LEFT, "lvl14_onStep05");
    tapThrough();
    const auto& views = BaseScene::getBuildingList();
    auto tech = views.find(BUILD_TECH);
    ASSERT_NE(tech, views.end());
    // Buildings are not buttons of the interface: the view is found in the harbour's list by its
    // building type, and its node takes the tap.
    tap(tech->second->dio());
    ASSERT_TRUE(playUntil([] { return ScienceCenterPanel::instance() != nullptr; })) << "the science centre";
    EXPECT_EQ(tm::state().branch_index, 6);
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_RIGHT, nullptr);
    play(10);
    // The count is taken before the tap because earlier requests are included in it; the wait
    // below looks for a higher number, not for a fixed one.
    const int upgrades = received("DceUpgradeScience");
    // The group and the button inside it share the name btn_red, so the first search finds the
    // group and the second, by type, the button.
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(ScienceCenterPanel::getGuidestep(), "btn_red"), "btn_red"));
    // The branch ends with the tap itself, while the request it causes is waited for afterwards.
    expectEnded();
    ASSERT_TRUE(playUntil([upgrades] { return received("DceUpgradeScience") > upgrades; })) << "the upgrade request";
    // The overlay is forgotten, not removed: the science centre keeps it until it closes.
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_TRUE(playUntil([this] { return marked("21kjzx03kejishengji"); }));
    EXPECT_TRUE(marked("21kjzx01fanhuijidi")) << "the back button sends its own mark under a borrowed key";
    EXPECT_TRUE(marked("21kjzx02kejizhongxin"));
}

// Level 17 starts the branch `lvl_20`: its second step points at the won screen's close button,
// not at the stage list; the stage list's close leads to the elite campaign's button.
TEST_F(BranchHighTest, LevelSeventeenLeadsFromTheWonScreenToTheEliteCampaign) {
    ASSERT_NO_FATAL_FAILURE(oneFightShortOf(17));
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(winANormalStage());
    EXPECT_EQ(tm::state().branch_type, tm::lvl_20);
    // This level does not use throughThePopupToTheStageList(), because its step at index 2 has to
    // be examined on the won screen, before that screen is left. At index 1 nothing is pointed at
    // yet.
    ASSERT_TRUE(playUntil([] { return tm::state().branch_index == 1; }));
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    EXPECT_EQ(tm::state().branch_index, 2);
    EXPECT_EQ(topPanel(), BattleOverWinPanel::instance());
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_RIGHT, nullptr);

    ASSERT_NO_FATAL_FAILURE(leaveTheWonScreen());
    EXPECT_EQ(tm::state().branch_index, 2) << "leaving the battle does not advance";
    // From here each advance belongs to a screen change: the reopened list gives 3, closing it 4,
    // and showing the special area 5.
    ASSERT_TRUE(playUntil([] { return MainWorldStageSelectNormalPanel::shown() && tm::state().branch_index == 3; }));
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_LEFT, nullptr);
    play(10);
    tap(toolkit::findWidget<engine::Button>(panelWidget("topRight"), "btn_close"));
    ASSERT_TRUE(playUntil([] { return !MainWorldStageSelectNormalPanel::shown() && tm::state().branch_index == 4; }))
        << "the stage list's close advances";
    // Closing the list leaves the campaign map in place, and the step now hangs in the map's
    // interface, pointing at the special area's button.
    ASSERT_NE(MainWorldCampaignUI::shown(), nullptr);
    expectOverlayOnHud();
    expectArrow(tm::ARROW_RIGHT, "lvl20_onStep04");
    tapThrough();
    tap(toolkit::findWidget<engine::Button>(named("btn_special"), "btn_redLab"));
    ASSERT_TRUE(playUntil([] {
        return MainWorldSystem::getCurrentBattleType() == MainWorldSystem::BATTLE_TYPE_SPECIAL &&
               tm::state().branch_index == 5;
    })) << "the special area shown advances";
    expectOverlayOnHud();
    EXPECT_EQ(tutorialtest::pageText(), tutorialtest::shownText("lvl20_onStep05"));

    play(10);
    // The last step is a dialogue only, so a touch at the centre ends the branch.
    tapCentre();
    expectEnded();
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    // The first three marks belong to steps left behind several screens ago and are compared
    // directly; the fourth was sent by the touch just made and is waited for.
    for (const char* mark : {"24jyfb01guanbijiesuanjiemian", "24jyfb02guanbiguanqiajiemian", "24jyfb03jingying"})
        EXPECT_TRUE(marked(mark)) << mark;
    ASSERT_TRUE(playUntil([this] { return marked("24jyfb04duihua"); }));
}

// Level 18: the back button at index 3, the staff building at 5, and the guild screen that the
// building opens ends the branch. Won on a special stage, every step comes one index later.
void BranchHighTest::levelEighteen(bool special, bool withArt) {
    ASSERT_NO_FATAL_FAILURE(oneFightShortOf(18));
    // With the harbour's art the staff building's picture is its own, and its box is not the view's.
    if (withArt) {
        // The atlas is written before logIn(), so it is there when the harbour first builds its
        // pictures.
        ASSERT_NO_FATAL_FAILURE(writeAtlas("normal/base/base", "BuildingBase2Light.png"));
    }
    ASSERT_NO_FATAL_FAILURE(logIn());
    // A special win moves the indexes only: the back button's step is at 5 instead of 4 and the
    // building's at 6 instead of 5. The dialogue pages keep their names, so lvl18_onStep05 is
    // expected in both cases.
    const int shift = special ? 1 : 0;
    if (special) {
        ASSERT_NO_FATAL_FAILURE(winASpecialStage());
    } else {
        ASSERT_NO_FATAL_FAILURE(winANormalStage());
    }
    EXPECT_EQ(tm::state().branch_type, tm::lvl_18);
    EXPECT_EQ(tm::state().Spe_flag, special);
    ASSERT_NO_FATAL_FAILURE(throughThePopupToTheStageList(special));
    EXPECT_EQ(tm::state().branch_index, 4 + shift) << "the back button skips the empty index";
    ASSERT_NO_FATAL_FAILURE(backToTheHarbour(tm::ARROW_RIGHT));

    EXPECT_EQ(tm::state().branch_index, 5 + shift);
    expectOverlayOnHud();
    expectArrow(tm::ARROW_ABOVE, "lvl18_onStep05");
    tapThrough();
    const auto& views = BaseScene::getBuildingList();
    auto staff = views.find(BUILD_STAFF);
    ASSERT_NE(staff, views.end());
    if (withArt) {
        // A tap on the highlighted picture where it lies beyond the view's own box.
        engine::Sprite* picture = staff->second->img();
        // These two conditions give the tap its meaning: the picture must be real art, and the
        // point near its corner must lie outside the view's own box. Otherwise an ordinary tap on
        // the view would pass as well.
        ASSERT_FALSE(picture->isPlaceholder());
        const engine::Vec2 p = picture->convertToWorldSpace({2, 2});
        ASSERT_FALSE(staff->second->dio()->cascadeBoundingBox().containsPoint(p));
        tapAt(p);
    } else {
        tap(staff->second->dio());
    }
    ASSERT_TRUE(playUntil([] { return GuildJoinPanel::instance() != nullptr; })) << "the guild screen";
    // The guild screen's opening ends the branch without a further touch.
    expectEnded();
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_TRUE(playUntil([this] { return marked("26jtyd03jt"); }));
    EXPECT_TRUE(marked("26jtyd02fhjd"));
}

TEST_F(BranchHighTest, LevelEighteenPointsAtTheStaffBuildingAndTheGuildScreenEndsIt) { levelEighteen(false); }

TEST_F(BranchHighTest, LevelEighteenOnASpecialStageTakesOneMoreAdvanceBeforeTheBackButton) { levelEighteen(true); }

// Only this variant has real art in the harbour; the two above tap the building's view itself.
TEST_F(BranchHighTest, LevelEighteenWithTheHarbourArtTakesATapAnywhereOnTheHighlightedBuilding) {
    levelEighteen(false, true);
}

// Level 19: the hub, its plunder entry, the missing sixth piece, its raid on the tutorial's first
// target, the spoils chest, and back on the plunder screen the compose, which ends the branch.
// Won on a special stage, every step comes one index later.
void BranchHighTest::levelNineteen(bool special) {
    ASSERT_NO_FATAL_FAILURE(oneFightShortOf(19));
    // Part 6 lacks the piece its sixth slot shows; the raid takes it and completes the set.
    scenario()["plunder"]["pieces"] = {{"100601", 1}, {"100602", 0}, {"100603", 1}, {"100604", 1}};
    ASSERT_NO_FATAL_FAILURE(logIn());
    // On a normal stage the steps run: 5 the hub's button, 6 the plunder card, 7 the missing
    // piece, 8 the piece message, 9 the target, 10 the chest, 11 nothing pointed at, 12 the
    // compose. A special win makes them 6 to 13, with the same dialogue pages.
    const int shift = special ? 1 : 0;
    if (special) {
        ASSERT_NO_FATAL_FAILURE(winASpecialStage());
    } else {
        ASSERT_NO_FATAL_FAILURE(winANormalStage());
    }
    EXPECT_EQ(tm::state().branch_type, tm::lvl_19);
    EXPECT_EQ(tm::state().Spe_flag, special);
    ASSERT_NO_FATAL_FAILURE(throughThePopupToTheStageList(special));
    ASSERT_NO_FATAL_FAILURE(backToTheHarbour(tm::ARROW_RIGHT));

    EXPECT_EQ(tm::state().branch_index, 5 + shift);
    expectOverlayOnHud();
    expectArrow(tm::ARROW_ABOVE, "lvl19_onStep05");
    tapThrough();
    tap(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_ship"), "btn"));
    ASSERT_TRUE(playUntil([shift] { return ActiveGamePanel::instance() && tm::state().branch_index == 6 + shift; }))
        << "the hub advances 0.2 s after it opens";
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_LEFT, "lvl19_onStep06");
    tapThrough();
    // The node the step points at has to be the plunder card itself, since the tap that follows
    // goes through the guide step and would otherwise open another entry.
    EXPECT_EQ(ActiveGamePanel::getGuidestep_3(), ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Plunder));
    tap(toolkit::findWidget(ActiveGamePanel::getGuidestep_3(), "liteBack"));
    // The screen has to be idle as well as open, because the checks below read the part it has
    // chosen and the step it has started.
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() && !busy(); })) << "the plunder screen";
    EXPECT_EQ(PlunderPanel::instance()->framedPart(), 6) << "the branch shows the pieces of part 6";
    EXPECT_EQ(tm::state().branch_index, 7 + shift);
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_ABOVE, "lvl19_onStep07");
    play(10);
    tapThrough();
    // Each search narrows the one before: the area of the pieces, the sixth slot in it, then that
    // slot's background, which takes the tap.
    tap(toolkit::findWidget(toolkit::findWidget(PlunderPanel::instance()->getChild("piece_kongjian"), "piece_6"), "bg"));
    // The message is expected at once, without waiting. Its step has an arrow but no dialogue, so
    // no pages are turned before its button is tapped.
    ASSERT_NE(PlunderMessagePanel::instance(), nullptr) << "the piece message";
    EXPECT_EQ(tm::state().branch_index, 8 + shift);
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_ABOVE, nullptr);
    play(10);
    tap(toolkit::findWidget<engine::Button>(PlunderMessagePanel::instance()->getChild("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlunderFightPanel::isOpen() && !busy(); })) << "the target list";
    EXPECT_EQ(tm::state().branch_index, 9 + shift);
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_BELOW, "lvl19_onStep09");
    ASSERT_NE(PlunderFightPanel::getGuidestep(), nullptr);
    // The first target's name is compared with entry 100 of the client's own table, which shows
    // that the list was filled for the tutorial.
    EXPECT_EQ(labelText(toolkit::findWidget(PlunderFightPanel::getGuidestep()->view().get(), "txt_name")),
              robNPCDataLib::getDataByid(100)->name)
        << "the tutorial's own targets";
    play(20);
    tapThrough();
    engine::Node* fight = toolkit::findWidget(PlunderFightPanel::getGuidestep()->view().get(), "btn_red");
    tap(toolkit::findWidget<engine::Button>(fight, "btn_red"));

    ASSERT_TRUE(playUntil([shift] {
        return BattleOverQiangduoWinPanel::instance() && tm::state().branch_index == 10 + shift;
    })) << "the plunder-won screen advances";
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_ABOVE, "lvl19_onStep10");
    play(10);
    tapThrough();
    engine::Node* won = BattleOverQiangduoWinPanel::instance()->layout();
    tap(named("bg_box", won));
    // Opening the chest advances to a step that shows nothing, so the overlay is gone while the
    // spoils are revealed.
    ASSERT_TRUE(playUntil([shift] { return tm::state().branch_index == 11 + shift; })) << "the chest advances";
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    // The close button is tapped only after the reveal has run its full time and half a second
    // more.
    playSeconds(BattleOverQiangduoWinPanel::REVEAL + 0.5);
    tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(won, "btn_close"), "btn_red"));

    // Leaving the won screen returns to the plunder screen, which starts the next step by itself.
    // Panel, idle state and index are awaited together, since the arrow and the dialogue are
    // examined straight afterwards.
    ASSERT_TRUE(playUntil([shift] { return PlunderPanel::instance() && !busy() && tm::state().branch_index == 12 + shift; }))
        << "back on the plunder screen";
    // The tutorial must not be left paused after the raid, or the compose step could not go on.
    EXPECT_FALSE(tm::state().pause);
    expectOverlayOnTopPanel();
    expectArrow(tm::ARROW_RIGHT, "lvl19_onStep12");
    play(20);
    tapThrough();
    // As with the science upgrade, the count before the tap is the base, and the branch is over
    // before the request is seen.
    const int composes = received("DceComposeParts");
    tap(toolkit::findWidget<engine::Button>(PlunderPanel::instance()->getChild("btn_hecheng"), "btn_blue"));
    expectEnded();
    EXPECT_EQ(tm::state().currentOverlay, nullptr);
    ASSERT_TRUE(playUntil([composes] { return received("DceComposeParts") > composes; })) << "the compose request";
    ASSERT_TRUE(playUntil([this] { return marked("27ldyd08hecheng"); }));
    // The compose mark is the last of the branch, so once it has arrived these earlier ones can be
    // looked up without waiting.
    for (const char* mark : {"27ldyd02zhengba", "27ldyd03duobaoqibing", "27ldyd04dianjisuipiancao",
                             "27ldyd05dianjiqiangduo", "27ldyd06xuanzemubiaoqiangduo", "27ldyd07lingquzhanlipin"})
        EXPECT_TRUE(marked(mark)) << mark;
}

TEST_F(BranchHighTest, LevelNineteenLeadsThroughARaidToComposingThePart) { levelNineteen(false); }

TEST_F(BranchHighTest, LevelNineteenOnASpecialStageShiftsThePlunderWonAdvancesByOne) { levelNineteen(true); }

}  // namespace
