/*
 * Checks the once-a-second tick: named rows are given functions, init starts the ticking, and
 * simulated seconds show which rows ran and in what order. The rows, the event listener and the
 * frame step all write to local variables of the test, so the order of calls can be compared
 * directly.
 */
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "support/GamePeer.h"

#include <stdexcept>

namespace {

class MainSystemTickTest : public testsupport::NetEnv {};

TEST_F(MainSystemTickTest, TheTickRunsItsRowsInOrderOncePerSecondFromInitOn) {
    std::vector<std::string> calls;
    for (const char* row : {"PlayerOptData.addServerTime", "SceneSystem.rendUI", "ModelManager.updateOnline",
                            "LimitCaptainPanel.secondFresh"})
        MainSystem::setTickRow(row, [&calls, row] { calls.push_back(row); });
    // Replaces the recorder set in the loop above, so this row throws on each tick and its name
    // never reaches calls.
    MainSystem::setTickRow("SceneSystem.rendUI", [] { throw std::runtime_error("no HUD"); });
    EventManager::addEventListener(EventDefines::EVENT_SECOND_REFRESH, &calls,
                                   [&calls] { calls.push_back("EVENT_SECOND_REFRESH"); });
    int initRows = 0, frameSteps = 0;
    MainSystem::setInitRow("CanUseSystem.init", [&] { ++initRows; });
    MainSystem::setStepRow([&] { ++frameSteps; });
    // A name outside the table is refused with false rather than added.
    EXPECT_FALSE(MainSystem::setTickRow("NoSuchPanel.update", [] {}));

    seconds(3);
    EXPECT_TRUE(calls.empty());  // nothing ticks before init

    MainSystem::init();
    MainSystem::init();  // one tick per run, whoever calls again
    EXPECT_EQ(initRows, 1);
    EXPECT_EQ(platform::Log::count("MainSystem: rows wait for their features"), 1);
    // The log names rows that still have no function. The event row is not among them, although
    // setTickRow was never called for it.
    EXPECT_TRUE(logged("tick 11 LoadingFrame_Schedule"));
    EXPECT_FALSE(logged("tick 14 EVENT_SECOND_REFRESH"));

    seconds(2);
    // The event comes second although its listener was added last: the order is that of the table,
    // not of registration.
    const std::vector<std::string> second{"PlayerOptData.addServerTime", "EVENT_SECOND_REFRESH",
                                          "ModelManager.updateOnline", "LimitCaptainPanel.secondFresh"};
    std::vector<std::string> twice = second;
    twice.insert(twice.end(), second.begin(), second.end());
    EXPECT_EQ(calls, twice);  // a failing row ends only itself
    EXPECT_TRUE(logged("MainSystem: SceneSystem.rendUI failed: no HUD"));
    EXPECT_GE(frameSteps, 59);
}

}  // namespace
