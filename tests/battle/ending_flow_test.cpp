/*
 * Takes accepted fights to their end and beyond: endBattle() picks the result screen and the
 * popups, and existBattle() leaves for the harbour, the hub or the campaign. A start has to be
 * entered first, because its type and stars decide the screen, the buttons offered and the
 * destination. Player level, tutorial state, star counts and the unlock mark live in shared
 * modules and carry over between loop passes, so each test sets the ones it relies on. Leaving
 * also needs time and a scene switch event before its result can be read.
 */
#include "fixture_battle_env.h"

#include "arena/ActiveGamePanel.h"
#include "arena/ArenaPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/UnlockSystem.h"
#include "guard/GuardOptData.h"
#include "harbour/BaseScene.h"
#include "lineup/FormationOptData.h"
#include "lineup/FormationPopups.h"
#include "player/UseOrBuyPanel.h"
#include "profile/PlayerLevelUpPanel.h"
#include "harbour/CanUseSystem.h"
#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "social/EmailSystem.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"

#include "tutorial.pb.h"
#include "welfare.pb.h"

#include <map>
#include <memory>

using namespace fixture;

namespace {

class EndingTest : public BattleEnv {};

// One ending and the screen it must open. The attackerWin field matters for type 10 only; the
// other types go by their stars.
struct ScreenCase {
    int type;
    int star;
    bool attackerWin;
    const char* panel;
};

TEST_F(EndingTest, TheResultScreenIsChosenByStarAndBattleType) {
    // No stars means the lost screen and one or more the won screen, in the variant of the type:
    // plain for 1 and 9, Pvp for 3, Qiangduo for 8. In the type 10 rows the stars are 0 both times
    // and the report decides.
    const ScreenCase cases[] = {
        {1, 3, false, "BattleOverWinPanel"},        {1, 0, false, "BattleOverLostPanel"},
        {9, 1, false, "BattleOverWinPanel"},        {3, 2, false, "BattleOverPvpWinPanel"},
        {3, 0, false, "BattleOverPvpLostPanel"},    {8, 1, false, "BattleOverQiangduoWinPanel"},
        {8, 0, false, "BattleOverQiangduoLostPanel"}, {10, 0, true, "BattleOverPvpLostPanel"},
        {10, 0, false, "BattleOverPvpWinPanel"},
    };
    for (const ScreenCase& c : cases) {
        closeResultScreens();
        DseBattleReview report;  // the kept mail report names the winner
        report.set_attackerwin(c.attackerWin);
        EmailSystem::setPkg(report);
        if (c.type == 10) {
            // A type 10 start sent through enter() opens the camp's own result screen, so these
            // rows go in as a replay. The enemy is passed as the attacker, which is why
            // attackerWin = true must give the player the lost screen.
            BattleSystem::EmailRepalybattleInit(enemyFleet(), playerFleet());
        } else {
            enter(battleStart(c.type, c.star));
        }
        BattleSystem::endBattle();
        EXPECT_EQ(resultScreen(), c.panel) << c.type << " " << c.star;
        ASSERT_NE(shownRecord(), nullptr);
        EXPECT_EQ(shownRecord()->star, c.star);
    }
}

struct LevelCase {
    int level;
    int type;
    bool firstRecharge;
    const char* branch;  // "" for none
    int speFlag;         // -1 left as it was
    // The step expected in the checkpoint request; 0 when none may be sent.
    int guideStep;
    bool finished = false;  // the main line done before the level-up
};

TEST_F(EndingTest, ALevelUpStartsTheTutorialBranchOfTheNewLevelAndOpensThePopup) {
    // Level 13 starts its branch only while the first recharge is not marked. Level 18 branches
    // for both types, but sets the flag for type 2 and clears it for type 1. Level 15 starts no
    // branch and sends step 87 instead, unless the main line is finished. Level 11 does nothing.
    const LevelCase cases[] = {
        {17, 1, false, "lvl_20", -1, 0}, {13, 1, true, "", -1, 0},     {13, 1, false, "lvl_13", -1, 0},
        {18, 2, false, "lvl_18", 1, 0},  {18, 1, false, "lvl_18", 0, 0}, {15, 1, false, "", -1, 87},
        {11, 1, false, "", -1, 0},       {15, 1, false, "", -1, 0, true},
    };
    const std::map<std::string, int> ids = {{"", TutorialManager::BRANCH_NONE},
                                            {"lvl_13", TutorialManager::lvl_13},
                                            {"lvl_18", TutorialManager::lvl_18},
                                            {"lvl_20", TutorialManager::lvl_20}};
    // A registry and a closed transport, so the checkpoint request is framed and queued.
    ProtocolMgr::load();
    Transport::load();
    auto transport = std::make_unique<Transport>(ProtocolMgr::create(), "127.0.0.1", 9);
    // The log is never emptied in the loop, so the count keeps growing; each pass compares it with
    // the value taken just before its own fight.
    const auto guideSteps = [] { return platform::Log::count("message sent...DceGuideStep"); };
    for (const LevelCase& c : cases) {
        opened.clear();
        closeResultScreens();
        // Forgets the branch and pause of the previous case, which would otherwise still be there
        // to satisfy the checks.
        TutorialManager::load();
        if (c.finished) TutorialManager::state().model = false;
        else runTutorial();
        TutorialManager::setSpeFlag(true);  // so a level that leaves it alone shows
        const int sentBefore = guideSteps();
        // This flag makes the end of the fight count as a level-up; endBattle() uses it up, as
        // checked below.
        PlayerOptData::setLevelUpFlag(true);
        DseActivityData welfare;  // the welfare centre's status record
        welfare.set_first_recharge(c.firstRecharge);
        CanUseSystem::setActivityData(welfare);
        // A formation is waiting as well, so both popups have a reason to open and their order can
        // be seen.
        FormationOptData::setNewFormation(3);
        PlayerOptData::setLevel(c.level);
        enter(battleStart(c.type));
        BattleSystem::endBattle();
        EXPECT_TRUE(TutorialManager::state().pause);
        EXPECT_EQ(TutorialManager::state().branch_type, ids.at(c.branch)) << c.level;
        // The flag was set to true above, so both -1 and 1 expect true and only 0 expects it
        // cleared.
        EXPECT_EQ(TutorialManager::state().Spe_flag, c.speFlag != 0) << c.level;
        EXPECT_EQ(guideSteps() - sentBefore, c.guideStep ? 1 : 0) << c.level << (c.finished ? " finished" : "");
        if (c.guideStep) {
            EXPECT_EQ(Transport::GetPkgAs<DceGuideStep>(ID_DceGuideStep)->guidestep(), c.guideStep) << c.level;
        }
        EXPECT_FALSE(PlayerOptData::getLevelUpFlag());
        // The level-up popup shows the new formation itself, once it closes.
        ASSERT_NE(PlayerLevelUpPanel::instance(), nullptr) << c.level;
        EXPECT_EQ(PlayerLevelUpPanel::instance()->level(), c.level);
        EXPECT_EQ(FormationGetPanel::instance(), nullptr) << c.level;
        EXPECT_EQ(FormationOptData::getNewFormation(), 3) << c.level;
        // Closing the popup opens the formation's panel at once and resets the waiting formation
        // to 0, so it is not shown a second time.
        PlayerLevelUpPanel::close();
        ASSERT_NE(FormationGetPanel::instance(), nullptr) << c.level;
        EXPECT_EQ(FormationOptData::getNewFormation(), 0) << c.level;
        FormationGetPanel::instance()->closePanel();
    }
    // Undone in the reverse order of the set-up: the transport goes before the modules it was made
    // from are loaded again.
    transport.reset();
    Transport::load();
    ProtocolMgr::load();
}

TEST_F(EndingTest, WithoutALevelUpAnUnlockedFormationIsShownOnce) {
    FormationOptData::setNewFormation(4);
    enter(battleStart());
    // With no level-up pending, endBattle() opens the formation panel itself instead of leaving it
    // to the level-up popup.
    BattleSystem::endBattle();
    ASSERT_NE(FormationGetPanel::instance(), nullptr);
    EXPECT_EQ(FormationGetPanel::instance()->formation(), 4);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(FormationOptData::getNewFormation(), 0);
}

TEST_F(EndingTest, FightAgainIsOfferedByTypeAndLevel) {
    struct C {
        int type, lvl;
        bool offered;
    };
    // Type 1 offers it from level 20 on: 19 is refused, 20 accepted. Type 8 has it as early as
    // level 5, while types 3 and 9 go without it even at 30.
    for (const C c : {C{1, 19, false}, C{1, 20, true}, C{8, 5, true}, C{3, 30, false}, C{9, 30, false}}) {
        PlayerOptData::setLevel(c.lvl);
        enter(battleStart(c.type));
        EXPECT_EQ(BattleSystem::checkFightisShow(), c.offered) << c.type << " " << c.lvl;
    }
}

TEST_F(EndingTest, TheEndButtonIsOfferedByTypeAndStars) {
    DseEnterGuard run;  // the oil field's record: stage 4 of 6 cleared
    run.set_curstage(4);
    run.set_maxstage(6);
    GuardOptData::processGuardData(run);
    // oldStar() returns a reference, so the assignment changes the shared count that the button
    // check reads.
    MainWorldSystem::oldStar() = 2;  // the stage's stars before the fight
    enter(battleStart(1));
    EXPECT_FALSE(BattleSystem::checkEndButtonShow());
    MainWorldSystem::oldStar() = 3;
    EXPECT_TRUE(BattleSystem::checkEndButtonShow());
    MainWorldSystem::oldStar() = 2;
    // oldStar is back at 2, so the button offered below comes from the 3 stars just won, which
    // endBattle() stored as newStar.
    BattleSystem::endBattle();  // the won screen keeps the stars won for a fight-again
    EXPECT_EQ(MainWorldSystem::newStar(), 3);
    EXPECT_TRUE(BattleSystem::checkEndButtonShow());
    // newStar is still 3 here, yet type 4 gets no button: the stars count for the campaign stage
    // only.
    enter(battleStart(4));
    EXPECT_FALSE(BattleSystem::checkEndButtonShow());
    enter(battleStart(9));
    EXPECT_TRUE(BattleSystem::checkEndButtonShow());
    enter(battleStart(8));
    EXPECT_TRUE(BattleSystem::checkEndButtonShow());
}

// The weather list the next battle would choose from, as the weather service logs it.
std::string weatherList() {
    auto layer = engine::Node::create();
    WeatherSystem::randomWeatherByList(*layer);
    const auto lines = platform::Log::captured();
    // Searched from the newest line back, because earlier battles have logged their lists too. The
    // 8 skips "weather:". An empty result is an empty list, whereas "?" means that nothing was
    // logged.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind("weather:", 0) == 0) return it->substr(8);
    return "?";
}

TEST_F(EndingTest, LeavingGoesWhereTheBattleTypeSaysAndDropsTheKeptFight) {
    struct C {
        int type;
        bool tutorialFirst;
        const char* expect;
    };
    for (const C c : {C{9, false, "hub"}, C{1, true, "harbour"}, C{1, false, "campaign"}, C{3, false, "arena"}}) {
        opened.clear();
        // The first-battle hold is the tutorial's at levels 1 and 2: the result screen keeps it.
        PlayerOptData::setLevel(c.tutorialFirst ? 2 : 30);
        // Only the type 1 row with this hold goes to the harbour; the same type without it returns
        // to the campaign.
        TutorialManager::setFirst(c.tutorialFirst);
        enter(battleStart(c.type));
        seconds(1.1);
        BattleSystem::endBattle();
        ASSERT_NE(resultScreen(), "") << c.type;
        ASSERT_TRUE(UnlockSystem::shared().BattleWin);  // the won screen marks the win for the unlock test
        // Moves the speed away from normal, so that PLAYFRAMES() being 1.0 after existBattle()
        // shows a reset.
        BattleSystem::setBattleSpeed(3, false);
        bool continued = false;
        BattleSystem::existBattle([&] { continued = true; });
        EXPECT_DOUBLE_EQ(BattleSystem::PLAYFRAMES(), 1.0);
        EXPECT_EQ(weatherList(), "");
        EXPECT_TRUE(SceneSystem::isLock());
        // Leaving happens in stages: the transition's second passes, the scene switch is
        // dispatched by hand, and two more seconds let the rest run. The callback and the closed
        // screens are checked only after that.
        seconds(1.1);
        EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
        seconds(2);
        BasePanel::flushClosed();
        EXPECT_TRUE(continued) << c.type;
        EXPECT_EQ(resultScreen(), "") << c.type;
        EXPECT_EQ(BattleSystem::getSavedStartMessage(), nullptr);
        EXPECT_TRUE(BattleSystem::getSavedRounds().empty());
        const bool harbour = SceneSystem::currentSceneAs<BaseScene>() != nullptr;
        if (std::string(c.expect) == "harbour") {
            EXPECT_TRUE(harbour);
            EXPECT_TRUE(UnlockSystem::shared().BattleWin);  // no unlock test
            EXPECT_TRUE(opened.empty());
        } else if (std::string(c.expect) == "campaign") {
            EXPECT_FALSE(harbour);  // the campaign map comes with the server's reply
            EXPECT_FALSE(UnlockSystem::shared().BattleWin);  // the unlock test has run
            EXPECT_TRUE(opened.empty());
        } else {
            // The hub's entry of the challenge runs again: the hub, and for the arena its screen.
            EXPECT_TRUE(harbour) << c.type;
            EXPECT_NE(ActiveGamePanel::instance(), nullptr) << c.type;
            // Checked both ways: the arena row needs this panel open, and the hub row needs it
            // absent.
            EXPECT_EQ(ArenaPanel::GetPanel() != nullptr, std::string(c.expect) == "arena") << c.type;
            BasePanel::CloseAllPanel();
            BasePanel::flushClosed();
        }
        // The harbour row leaves the mark set. Without this reset, the next pass would find it
        // true before its own won screen had marked anything.
        UnlockSystem::shared().BattleWin = false;
    }
}

TEST_F(EndingTest, ArenaFightAgainWithoutAttemptsOffersThePurchase) {
    // No arena standing held: no fights left.
    enter(battleStart(3));
    BattleSystem::endBattle();
    // With no attempts left, fighting again leads to the purchase alert in mode 2; a refused
    // campaign start opens the same alert in mode 3.
    BattleSystem::quickFight();
    ASSERT_NE(AlertLueduolingBuy::instance(), nullptr);
    EXPECT_EQ(AlertLueduolingBuy::instance()->mode(), 2);
}

}  // namespace
