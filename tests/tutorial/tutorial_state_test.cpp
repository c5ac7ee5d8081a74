// The tutorial's state through the whole client against the stand-in: the finished player, a new
// player's first harbour entry running the first step, the checkpoints the server is told and
// keeps, the client restarted resuming at the server's step, and the funnel marks.

#include "game/client_env.h"

#include "ReplyKit.h"

#include "frame/IODefines.h"
#include "frame/StartUp.h"
#include "login/LoginAccounts.h"
#include "tutorial/TutorialManager.h"

#include <vector>

namespace {

namespace tm = TutorialManager;

class TutorialStateTest : public clienttest::ClientTest {
protected:
    std::vector<int> m_ran;  // main-line step numbers dispatched, in order
    std::vector<int> m_branchRan;

    void afterModules() override {
        ClientTest::afterModules();
        // In place of the scripts' table entries (the module list has just filled them), record
        // which step each dispatch reaches.
        tm::steps() = {};
        for (int n = 1; n <= 99; ++n) tm::steps().onStep[static_cast<std::size_t>(n)] = [this, n] { m_ran.push_back(n); };
        tm::steps().onStep66_1 = [this] { m_ran.push_back(661); };
        for (int n = 1; n <= 7; ++n) tm::steps().lvl18[static_cast<std::size_t>(n)] = [this, n] { m_branchRan.push_back(n); };
    }
    void TearDown() override {
        tm::steps() = {};
        ClientTest::TearDown();
    }
    // A new player by the scenario's option, or one whose record holds the guide step.
    void newPlayer(int guidestep) {
        if (guidestep == 0) {
            scenario()["tutorial"] = {{"newPlayer", true}};
        } else {
            player()["guidestep"] = guidestep;
        }
    }
    static bool sent(int step) { return platform::Log::contains("standin: DceGuideStep " + std::to_string(step)); }
    static int sentCount() {
        int n = 0;
        for (const auto& line : platform::Log::captured())
            if (line.find("standin: DceGuideStep ") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(TutorialStateTest, AFinishedPlayerRunsNoStepAndSendsNoCheckpoint) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_FALSE(tm::state().model);
    EXPECT_FALSE(tm::isRun());
    EXPECT_TRUE(m_ran.empty());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr; }));
    EXPECT_EQ(sentCount(), 0);
    EXPECT_TRUE(m_ran.empty());
}

// A new player's harbour entry runs counter 1; the battle start closes counters 1 to 4 with
// checkpoint 4, which the server keeps for the next login.
TEST_F(TutorialStateTest, TheFirstStepRunsAndTheBattleStartCheckpointReachesTheServer) {
    newPlayer(0);
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(m_ran, std::vector<int>{1});
    EXPECT_EQ(tm::state().step, 1);
    EXPECT_TRUE(tm::isRun());

    // Paused and held, RunStep dispatches nothing.
    tm::SetPause(true);
    tm::RunStep();
    tm::SetPause(false);
    tm::setFirst(true);
    tm::RunStep();
    tm::setStep();
    tm::setFirst(false);
    EXPECT_EQ(m_ran, std::vector<int>{1});
    play(10);
    EXPECT_EQ(sentCount(), 0) << "no checkpoint while held";

    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return sent(4); }));
    EXPECT_EQ(sentCount(), 1);

    const DseUserData* kept = standin::recordOf(game());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->guidestep(), 4) << "the server keeps the checkpoint for the next login";
}

TEST_F(TutorialStateTest, GuideStepSixtyFiveSendsBothSkillCheckpointsAndRunsCounterSeventyTwo) {
    newPlayer(65);
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(playUntil([] { return sent(71); }));
    EXPECT_TRUE(sent(66));
    EXPECT_EQ(tm::state().step, 72);
    EXPECT_EQ(m_ran, std::vector<int>{69}) << "counter 72 runs onStep69";
}

TEST_F(TutorialStateTest, AtCheckpointEightyTwoTheMainLineWaitsAndABranchStillRuns) {
    newPlayer(82);
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(m_ran, std::vector<int>{80}) << "counter 83 runs onStep80";
    tm::setMainStep(82);
    EXPECT_FALSE(tm::isRun());
    tm::setStep();
    play(10);
    EXPECT_EQ(sentCount(), 0) << "82 is not in the chain";

    // The special-campaign variant of the level-18 branch runs its extra step third.
    tm::setBranch("lvl_18");
    tm::setSpeFlag(true);
    EXPECT_TRUE(tm::isRun());
    for (int i = 0; i < 4; ++i) tm::RunStep();
    EXPECT_EQ(m_branchRan, (std::vector<int>{1, 2, 7, 3}));
    EXPECT_EQ(m_ran, std::vector<int>{80}) << "the main line waits while a branch runs";
}

TEST(TutorialDispatch, CountersAndBranchIndicesMapToTheirStepFunctions) {
    auto& t = tm::steps();
    struct Case {
        int counter;
        const tm::StepFn* fn;
    } cases[] = {{1, &t.onStep[1]},   {57, &t.onStep[57]}, {58, &t.onStep[57]},  {59, &t.onStep[58]},
                 {66, &t.onStep[65]}, {67, &t.onStep[66]}, {68, &t.onStep66_1}, {69, &t.onStep66_2},
                 {70, &t.onStep[67]}, {95, &t.onStep[92]}, {96, &t.onStep[96]}, {99, &t.onStep[99]},
                 {100, nullptr},      {0, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(tm::mainLineStep(c.counter), c.fn) << c.counter;
    EXPECT_EQ(tm::branchStep(tm::lvl_19, 3, true), &t.lvl19[14]);
    EXPECT_EQ(tm::branchStep(tm::lvl_19, 14, true), &t.lvl19[13]);
    EXPECT_EQ(tm::branchStep(tm::lvl_19, 14, false), nullptr);
    EXPECT_EQ(tm::branchStep(tm::lvl_9, 4, false), &t.lvl9[4]);
    EXPECT_EQ(tm::branchStep(tm::lvl_8, 6, false), nullptr);
}

TEST_F(TutorialStateTest, MarksReachTheWebServiceWithThePlayerAndTheChannel) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tm::WebMark("onStep03");  // no mark
    tm::WebMark("DemoSystem01");
    ASSERT_TRUE(playUntil([this] { return !web().requests("/event").empty(); }));
    play(10);
    const auto sent = web().requests("/event");
    ASSERT_EQ(sent.size(), 1u);
    const std::string log = sent[0].param("log").value_or("");
    // uid, region, channel field (own channel, not the test server: 1), model, mark, origin, open id
    const std::string head = IODefines::uid() + "," + LoginSystem::get(LoginSystem::REGION) + ",1,";
    EXPECT_EQ(log.rfind(head, 0), 0u) << log;
    EXPECT_NE(log.find(",0kaichangdonghua,0," + IODefines::values().openid), std::string::npos) << log;
    EXPECT_EQ(tm::webMarkId("onStep03"), "");

    // Against the test server the own channel counts as 0; every other channel sends its id.
    StartUp::Globals& g = StartUp::globals();
    const std::string address = g.SERVER_ADDRESS;
    g.SERVER_ADDRESS = std::string(tm::TEST_SERVER_ADDRESS);
    EXPECT_EQ(tm::webMarkLog("m").rfind(head.substr(0, head.size() - 2) + "0,", 0), 0u);
    g.LOGIN_CHANNEL = 44;
    EXPECT_EQ(tm::webMarkLog("m").rfind(head.substr(0, head.size() - 2) + "44,", 0), 0u);
    g.LOGIN_CHANNEL = 1;
    g.SERVER_ADDRESS = address;
}

}  // namespace
