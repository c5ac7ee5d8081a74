#include "fixture_battle_env.h"

#include "frame/TutorialBridge.h"
#include "toolkit/SceneSystem.h"

using namespace fixture;

namespace {

class EndingTest : public BattleEnv {};

struct ScreenCase {
    int type;
    int star;
    bool attackerWin;
    const char* panel;
};

TEST_F(EndingTest, TheResultScreenIsChosenByStarAndBattleType) {
    const ScreenCase cases[] = {
        {1, 3, false, "BattleOverWinPanel"},        {1, 0, false, "BattleOverLostPanel"},
        {9, 1, false, "BattleOverWinPanel"},        {3, 2, false, "BattleOverPvpWinPanel"},
        {3, 0, false, "BattleOverPvpLostPanel"},    {8, 1, false, "BattleOverQiangduoWinPanel"},
        {8, 0, false, "BattleOverQiangduoLostPanel"}, {10, 0, true, "BattleOverPvpLostPanel"},
        {10, 0, false, "BattleOverPvpWinPanel"},
    };
    for (const ScreenCase& c : cases) {
        trace.clear();
        BattleSystem::hooks().emailAttackerWin = [c] { return c.attackerWin; };
        if (c.type == 10) {
            BattleSystem::EmailRepalybattleInit(enemyFleet(), playerFleet());
        } else {
            enter(battleStart(c.type, c.star));
        }
        BattleSystem::endBattle();
        EXPECT_EQ(trace.back(), std::string("result ") + c.panel) << c.type << " " << c.star;
        EXPECT_EQ(lastResult.star, c.star);
    }
}

struct LevelCase {
    int level;
    int type;
    bool firstRecharge;
    const char* branch;  // "" for none
    int speFlag;         // -1 not set
    int guideStep;
};

TEST_F(EndingTest, ALevelUpStartsTheTutorialBranchOfTheNewLevelAndOpensThePopup) {
    const LevelCase cases[] = {
        {17, 1, false, "lvl_20", -1, 0}, {13, 1, true, "", -1, 0},     {13, 1, false, "lvl_13", -1, 0},
        {18, 2, false, "lvl_18", 1, 0},  {18, 1, false, "lvl_18", 0, 0}, {15, 1, false, "", -1, 87},
        {11, 1, false, "", -1, 0},
    };
    for (const LevelCase& c : cases) {
        opened.clear();
        bool flag = true;
        bool paused = false;
        std::string branch;
        int spe = -1, step = 0;
        auto& h = BattleSystem::hooks();
        h.levelUpFlag = [&] { return flag; };
        h.clearLevelUpFlag = [&] { flag = false; };
        TutorialBridge::hooks().setPause = [&](bool p) { paused = p; };
        h.tutorialBranch = [&](std::string_view b) { branch = b; };
        h.tutorialSpeFlag = [&](bool v) { spe = v; };
        h.setGuideStep = [&](int s) { step = s; };
        h.firstRecharge = [c] { return c.firstRecharge; };
        h.newFormation = [] { return 3; };
        level = c.level;
        enter(battleStart(c.type));
        BattleSystem::endBattle();
        EXPECT_TRUE(paused);
        EXPECT_EQ(branch, c.branch) << c.level;
        EXPECT_EQ(spe, c.speFlag) << c.level;
        EXPECT_EQ(step, c.guideStep) << c.level;
        EXPECT_FALSE(flag);
        // The level-up popup shows the new formation itself.
        EXPECT_EQ(opened, (std::vector<std::string>{"PlayerLevelUpPanel(" + std::to_string(c.level) + ")"})) << c.level;
    }
}

TEST_F(EndingTest, WithoutALevelUpAnUnlockedFormationIsShownOnce) {
    int formation = 4;
    BattleSystem::hooks().newFormation = [&] { return formation; };
    BattleSystem::hooks().setNewFormation = [&](int f) { formation = f; };
    enter(battleStart());
    BattleSystem::endBattle();
    EXPECT_EQ(opened, (std::vector<std::string>{"FormationGetPanel(4)"}));
    EXPECT_EQ(formation, 0);
}

TEST_F(EndingTest, FightAgainIsOfferedByTypeAndLevel) {
    struct C {
        int type, lvl;
        bool offered;
    };
    for (const C c : {C{1, 19, false}, C{1, 20, true}, C{8, 5, true}, C{3, 30, false}, C{9, 30, false}}) {
        level = c.lvl;
        enter(battleStart(c.type));
        EXPECT_EQ(BattleSystem::checkFightisShow(), c.offered) << c.type << " " << c.lvl;
    }
}

TEST_F(EndingTest, TheEndButtonIsOfferedByTypeAndStars) {
    int oldStar = 0, newStar = 0;
    auto& h = BattleSystem::hooks();
    h.oldStar = [&] { return oldStar; };
    h.newStar = [&] { return newStar; };
    h.guardCurStage = [] { return 4; };
    h.guardMaxStage = [] { return 6; };
    enter(battleStart(1));
    EXPECT_FALSE(BattleSystem::checkEndButtonShow());
    newStar = 3;
    EXPECT_TRUE(BattleSystem::checkEndButtonShow());
    enter(battleStart(4));
    EXPECT_FALSE(BattleSystem::checkEndButtonShow());
    enter(battleStart(9));
    EXPECT_TRUE(BattleSystem::checkEndButtonShow());
    enter(battleStart(8));
    EXPECT_TRUE(BattleSystem::checkEndButtonShow());
}

TEST_F(EndingTest, LeavingGoesWhereTheBattleTypeSaysAndDropsTheKeptFight) {
    struct C {
        int type;
        bool tutorialFirst;
        const char* expect;
    };
    for (const C c : {C{9, false, "ActiveGamePanel.fun_Defence(0)"}, C{1, true, "harbour"}, C{1, false, "campaign 1"},
                      C{3, false, "ActiveGamePanel.fun_Arena(0)"}}) {
        opened.clear();
        std::vector<std::string> went;
        auto& h = BattleSystem::hooks();
        TutorialBridge::hooks().first = [c] { return c.tutorialFirst; };
        h.returnToCampaign = [&](int t) { went.push_back("campaign " + std::to_string(t)); };
        int weatherCleared = 0;
        h.weatherClear = [&] { ++weatherCleared; };
        enter(battleStart(c.type));
        seconds(1.1);
        BattleSystem::endBattle();
        BattleSystem::setBattleSpeed(3, false);
        bool continued = false;
        BattleSystem::existBattle([&] { continued = true; });
        EXPECT_DOUBLE_EQ(BattleSystem::PLAYFRAMES(), 1.0);
        EXPECT_EQ(weatherCleared, 1);
        EXPECT_TRUE(SceneSystem::isLock());
        seconds(1.1);
        EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
        seconds(2);
        EXPECT_TRUE(continued) << c.type;
        EXPECT_EQ(BattleSystem::getSavedStartMessage(), nullptr);
        EXPECT_TRUE(BattleSystem::getSavedRounds().empty());
        if (std::string(c.expect) == "harbour") {
            EXPECT_TRUE(went.empty());
            EXPECT_TRUE(opened.empty());
        } else if (std::string(c.expect).rfind("campaign", 0) == 0) {
            EXPECT_EQ(went, (std::vector<std::string>{c.expect}));
        } else {
            EXPECT_EQ(opened, (std::vector<std::string>{c.expect})) << c.type;
        }
    }
}

TEST_F(EndingTest, ArenaFightAgainWithoutAttemptsOffersThePurchase) {
    BattleSystem::hooks().arenaRemainCount = [] { return 0; };
    enter(battleStart(3));
    BattleSystem::endBattle();
    BattleSystem::quickFight();
    EXPECT_EQ(opened, (std::vector<std::string>{"AlertLueduolingBuy(2)"}));
}

}  // namespace
