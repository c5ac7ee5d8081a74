// The client against the in-process stand-in game server over a loopback socket: it enters the
// game, asks for a stage fight and plays the server's scripted fight to its result, headless.
#include "fixture_battle_env.h"

#include "support/StandinEnv.h"

#include "battle/BattleRequests.h"
#include "frame/MainSystem.h"
#include "battle/BattleHandlers.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "toolkit/SceneSystem.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class StandinFightTest : public fixture::SceneEnv {
protected:
    void SetUp() override {
        SceneEnv::SetUp();
        testsupport::startStandin(server, registerBattleHandlers);
        if (HasFatalFailure()) return;
    }
    void TearDown() override {
        testsupport::stopStandin(server);
        SceneEnv::TearDown();
    }

    // Frames on the test clock, the server answering between them, until the condition holds;
    // bounded by frames and by wall time.
    bool playUntil(const std::function<bool()>& cond, int maxFrames = 30 * 60) {
        return testsupport::playUntil(*server, cond, maxFrames, 20);
    }

    void enterGame() {
        ASSERT_TRUE(GameConnection::start());
        ASSERT_TRUE(playUntil([] { return MainSystem::inited(); }));
    }

    std::unique_ptr<standin::Server> server;
};

TEST_F(StandinFightTest, AStageFightFromTheServerPlaysEveryRoundToTheResult) {
    enterGame();
    ASSERT_TRUE(logged("standin: <- DceUserData"));

    BattleSystem::sendMainBattleStart(fixture::STAGE_ID);
    ASSERT_TRUE(playUntil([] { return BattleScene::current() != nullptr && BattleSystem::flags().isStart; }));
    EXPECT_TRUE(logged("standin: <- DceBattleStart"));
    EXPECT_TRUE(logged("standin: battle type 1 target 10101"));
    EXPECT_TRUE(logged("standin: -> DseBattleStart"));
    EXPECT_TRUE(logged("standin: -> DseBattleInfo"));

    // The player's fleet on the left, the enemy's on the right, as the server named them.
    auto& scene = BattleScene::state();
    ASSERT_EQ(scene.unitsById.size(), 4u);
    EXPECT_TRUE(scene.unitsById.at("a1")->isMine());
    EXPECT_TRUE(scene.unitsById.at("a2")->isMine());
    EXPECT_FALSE(scene.unitsById.at("e1")->isMine());

    ASSERT_TRUE(playUntil([] { return resultScreen() == "BattleOverWinPanel"; }));
    EXPECT_FALSE(BattleSystem::flags().isStart);
    EXPECT_EQ(actions(), (std::vector<std::string>{"round 1/3", "action a1", "round 2/3", "round 3/3", "action e2",
                                                   "action a2"}));
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_MAIN_PVE);
    ASSERT_NE(shownRecord(), nullptr);
    const BattleSystem::BattleResult& lastResult = *shownRecord();
    EXPECT_EQ(lastResult.star, 3);
    EXPECT_EQ(lastResult.isSpecal, std::optional<bool>(false));
    EXPECT_EQ(lastResult.exp, 120);
    EXPECT_EQ(lastResult.gold, 300);
    ASSERT_EQ(lastResult.dropList.size(), 1u);
    EXPECT_EQ(lastResult.dropList[0].id, 1076);
    // The strike's sinking is shown; the ship that was missed is still afloat.
    EXPECT_TRUE(scene.unitsById.at("e1")->isDead());
    EXPECT_FALSE(scene.unitsById.at("a2")->isDead());
    // Shown once: closed, nothing opens it again.
    closeResultScreens();
    playUntil([] { return !resultScreen().empty(); }, 30);
    EXPECT_EQ(resultScreen(), "");
}

TEST_F(StandinFightTest, AFightTheServerDoesNotScriptIsRefusedAndReleasesTheScreen) {
    enterGame();
    SceneSystem::setAllTouchEnable(false);  // as the screen that asks for the fight does
    ASSERT_TRUE(SceneSystem::isLock());
    // The target is the client's text: it cannot forge a line of the server's log.
    SocketSender::enterBattle(BattleSystem::BATTLE_TYPE_PRESSURE, "300\r\nstandin: client gone", 5);
    ASSERT_TRUE(playUntil([] { return !lastToast().empty(); }, 30 * 5));
    EXPECT_EQ(lastToast(), lang("battleResult_2"));
    EXPECT_TRUE(logged("standin: battle type 4 target 300??standin: client gone"));
    for (const auto& line : platform::Log::captured()) {
        if (line.rfind("standin:", 0) != 0) continue;
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    EXPECT_FALSE(logged("standin: -> DseBattleInfo"));
    EXPECT_EQ(BattleScene::current(), nullptr);
    EXPECT_FALSE(SceneSystem::isLock());
}

}  // namespace
