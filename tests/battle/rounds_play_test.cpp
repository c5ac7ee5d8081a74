/*
 * Checks how BattleSystem hands out a fight's actions, ends and replays the fight, and chooses its
 * speed. The tests play the scene's part: enter() brings the outcome, rounds() the actions, and
 * sceneEnds() reports that the opening or the action in play is over, which releases the next one.
 * What was handed out is read back through actions(), and the state of the fight through flags()
 * and the result screen.
 */
#include "fixture_battle_env.h"

#include "engine/Sprite.h"
#include "frame/Toasts.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "player/UserExpDataLib.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace fixture;

namespace {

class RoundsTest : public BattleEnv {};

// The whole fixture fight. Rounds are numbered by their place in the list, not by their roundid
// (11, 12, 13), and round 2 has no action.
const std::vector<std::string> kTrace = {"round 1/3", "action a1", "round 2/3", "round 3/3", "action e2", "action a2"};

TEST_F(RoundsTest, PlaysOneActionPerSceneEndInServerOrderAndCountsRoundsByPosition) {
    startFight();
    EXPECT_TRUE(BattleSystem::flags().isStart);
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/3", "action a1"}));  // one action in play
    EXPECT_EQ(BattleSystem::getSkillList(), (std::vector<int>{SKILL_GUN, SKILL_TORPEDO, SKILL_CARRIER}));
    sceneEnds();  // the empty round is passed over at once
    EXPECT_EQ(actions().back(), "action e2");
    sceneEnds();
    EXPECT_EQ(actions(), kTrace);
    sceneEnds();
    // The last action is over: the fight ends PLAYFRAMES x 0.5 s later.
    frames(14);
    // At x1 the factor is 1, so the pause is 0.5 s or 15 frames: the fight still runs after 14 and
    // is over by 16.
    EXPECT_TRUE(BattleSystem::flags().isStart);
    frames(2);
    EXPECT_FALSE(BattleSystem::flags().isStart);
    EXPECT_TRUE(BattleSystem::flags().isStop);
    EXPECT_EQ(resultScreen(), "BattleOverWinPanel");
    sceneEnds();  // nothing is handed out after the end
    EXPECT_EQ(actions(), kTrace);
}

TEST_F(RoundsTest, RoundsWithoutActionsEndTheFightAfterTheScaledPause) {
    BattleSystem::setBattleSpeed(3, false);
    enter(battleStart());
    seconds(1.1);
    DseBattleInfo empty;
    empty.mutable_info()->add_roundlist()->set_roundid(5);
    // This round has no roundid at all, yet it must still count as "round 2/2".
    empty.mutable_info()->add_roundlist();
    rounds(empty);
    // The opening's end is the only one reported; both empty rounds pass within it.
    sceneEnds();
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/2", "round 2/2"}));
    // At 30 frames a second that is 4.5 frames, which falls between the two checks.
    frames(3);  // 0.15 s at x3
    EXPECT_TRUE(BattleSystem::flags().isStart);
    frames(3);
    EXPECT_FALSE(BattleSystem::flags().isStart);
}

TEST_F(RoundsTest, AnOpeningThatEndsBeforeTheRoundsStartsPlayingWhenTheyArrive) {
    enter(battleStart());
    seconds(1.1);
    sceneEnds();
    EXPECT_TRUE(actions().empty());
    // The end of the opening must be remembered until now, since no second one is reported.
    rounds(battleInfo());
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/3", "action a1"}));
}

TEST_F(RoundsTest, RoundsThatNeverArriveEndTheFightWithItsResultScreen) {
    enter(battleStart());
    seconds(1.1);
    sceneEnds();
    // Once this wait is over the fight stops without playing, and the outcome already received
    // still gives the win screen.
    seconds(BattleSystem::ROUNDS_WAIT);
    EXPECT_TRUE(BattleSystem::flags().isStop);
    EXPECT_EQ(resultScreen(), "BattleOverWinPanel");
    EXPECT_TRUE(platform::Log::contains("rounds did not arrive"));
}

TEST_F(RoundsTest, ReplayingShowsTheSameActionsEveryTime) {
    startFight();
    playThrough();
    const auto first = actions();
    ASSERT_EQ(first, kTrace);
    // The second pass shows that a replay leaves the kept rounds whole for the next one.
    for (int i = 0; i < 2; ++i) {
        // Emptied so that actions() holds this replay alone.
        trace.clear();
        closeResultScreens();  // the replay button closes its screen first
        const unsigned shownBefore = sceneGeneration();
        BattleSystem::replay();
        EXPECT_TRUE(BattleSystem::flags().replay_flag);
        seconds(1.1);
        EXPECT_NE(sceneGeneration(), shownBefore);  // a new scene
        EXPECT_TRUE(fleetsPlaced());
        EXPECT_TRUE(actions().empty());
        sceneEnds();
        playThrough();
        EXPECT_EQ(actions(), first);
        EXPECT_EQ(resultScreen(), "BattleOverWinPanel");
    }
}

TEST_F(RoundsTest, TheKeptOutcomeAndRoundsAreOwnCopies) {
    DseBattleStart outcome = battleStart();
    enter(outcome);
    DseBattleInfo info = battleInfo();
    rounds(info);
    // Changing the caller's messages after they were handed over must not reach the kept ones,
    // which still have three stars and three rounds.
    outcome.set_star(0);
    info.mutable_info()->clear_roundlist();
    ASSERT_NE(BattleSystem::getSavedStartMessage(), nullptr);
    EXPECT_EQ(BattleSystem::getSavedStartMessage()->star(), 3);
    EXPECT_EQ(BattleSystem::getSavedRounds().size(), 3u);
}

TEST_F(RoundsTest, TheEndButtonStopsTheFightOnceAndTheRestIsNotShown) {
    startFight();
    BattleSystem::endBattle();
    EXPECT_TRUE(BattleSystem::flags().isStop);
    EXPECT_EQ(resultScreen(), "BattleOverWinPanel");
    closeResultScreens();  // a second end would open it again
    // Neither a second end nor a late report from the scene may open the screen again or release
    // a2's and e2's actions.
    BattleSystem::endBattle();
    sceneEnds();
    seconds(1);
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/3", "action a1"}));
    EXPECT_EQ(resultScreen(), "");
    // Ending drops the fleets but keeps the start message.
    EXPECT_EQ(BattleSystem::getLeftTeam(), nullptr);
    EXPECT_NE(BattleSystem::getSavedStartMessage(), nullptr);  // the result screen can still replay
}

// The listener reports the end while the start is still being dispatched, so BattleSystem is
// entered again before its own call has returned. The opening's single end must then carry the
// fight through all three actions.
TEST_F(RoundsTest, AnActionEndedInsideItsOwnStartStillLetsTheNextFollow) {
    EventManager::addEventListener(EventDefines::BATTLE_ACTION_START, &trace,
                                   [](const BattleSystem::ActionPtr&) { EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_END); });
    startFight();
    EXPECT_EQ(actions(), kTrace);
    // Covers the 0.5 s pause that follows the last action.
    seconds(1);
    EXPECT_TRUE(BattleSystem::flags().isStop);
}

// cap is the highest speed the level allows, playFrames the resulting time factor, and shown the
// speed type, which is 0 when the stored text is no usable speed.
struct SpeedCase {
    const char* stored;
    int cap;
    double playFrames;
    int shown;
};

// Levels of the shipped level table whose highest speed is 2 and 3.
int levelWithCap(int cap) { return cap == 2 ? 10 : 30; }

TEST_F(RoundsTest, StoredSpeedIsCappedByLevelAndKept) {
    for (const SpeedCase c : {SpeedCase{"3", 2, BattleSystem::BATTLE_SPEED_X2, 2}, SpeedCase{"3", 3, 0.3, 3},
                              SpeedCase{"", 3, 1, 0}, SpeedCase{"fast", 3, 1, 0}}) {
        // Back to x1, so that a factor left by the row before cannot pass for this row's result.
        BattleSystem::setBattleSpeed(1, false);
        platform::KeyValueStore::setString("BattleSpeed", c.stored);
        PlayerOptData::setLevel(levelWithCap(c.cap));
        ASSERT_EQ(UserExpDataLib::getSpeedUpLv(PlayerOptData::getLevel()), c.cap);
        BattleSystem::setSavedBattleSpeed();
        EXPECT_DOUBLE_EQ(BattleSystem::PLAYFRAMES(), c.playFrames) << c.stored;
        EXPECT_EQ(BattleSystem::CURRENT_SPEED_TYPE(), c.shown) << c.stored;
        // The cap limits the speed in use, not the stored wish: "3" at cap 2 plays at x2 and stays
        // "3", ready for a higher level.
        EXPECT_EQ(platform::KeyValueStore::getString("BattleSpeed"), c.stored);
    }
    BattleSystem::setBattleSpeed(2, true);
    EXPECT_EQ(platform::KeyValueStore::getString("BattleSpeed"), "2");
}

TEST_F(RoundsTest, ASpeedTheLevelDoesNotAllowIsRefusedWithTheLevelNeeded) {
    // A level table in which x2 comes at level 5 and x3 at level 30.
    std::string rows = "level\tspeedUpLv\nint\tint\n";
    for (int level = 1; level <= 31; ++level) {
        const int speed = level >= 30 ? 3 : level >= 5 ? 2 : 1;
        // The speed is the tenth field, after the level and eight zeros; the header lines are
        // narrower than the rows.
        rows += fmt::format("{}\t0\t0\t0\t0\t0\t0\t0\t0\t{}\t\t0\t0\n", level, speed);
    }
    const std::string folder = writableDir() + "res/";
    std::filesystem::create_directories(folder + "normal/config");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before processData reads it.
    std::ofstream(folder + "normal/config/exp.txt") << rows;
    platform::FileSystem::setSearchPaths({folder, std::string(VELMORA_RES_DIR) + "/"});
    UserExpDataLib::load();
    UserExpDataLib::processData("normal/config/", "exp.txt");

    PlayerOptData::setLevel(3);
    EXPECT_FALSE(BattleSystem::checkSpdUpLv(2));
    EXPECT_EQ(lastToast(), "Reach level 5 to unlock speed x2.");
    // The shipped table allows x3 from level 25, so a refusal at 27 also shows that the table
    // written above is the one in use.
    PlayerOptData::setLevel(27);
    GlobalSystem::loadToasts();
    EXPECT_FALSE(BattleSystem::checkSpdUpLv(3));
    EXPECT_EQ(lastToast(), "");
    PlayerOptData::setLevel(30);
    EXPECT_TRUE(BattleSystem::checkSpdUpLv(3));
}

// The line from (0,0) to (10,10) rises at 45 degrees, which gives a rotation of -45. With false a
// plain node turns a further 180 degrees to -225, while a sprite is mirrored instead and keeps
// -45.
TEST_F(RoundsTest, ShellsTurnAlongTheirFlightLine) {
    auto node = engine::Node::create();
    BattleSystem::setNodeRotation(true, 0, 0, 10, 10, node.get());
    EXPECT_NEAR(node->rotation(), -45, 1e-4);
    BattleSystem::setNodeRotation(false, 0, 0, 10, 10, node.get());
    EXPECT_NEAR(node->rotation(), -225, 1e-4);
    auto sprite = engine::Sprite::create();
    BattleSystem::setNodeRotation(false, 0, 0, 10, 10, sprite.get());
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_NEAR(sprite->rotation(), -45, 1e-4);
}

}  // namespace
