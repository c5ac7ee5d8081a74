/*
 * Steps the engine's shared director through a fixed number of frames and checks what scheduled
 * callbacks see: the step length, the clock, removal in the middle of a frame and what a reset
 * clears. Callbacks write into locals captured by reference, and the expectations read those
 * locals once the frames have run.
 */
#include "support/TestEnv.h"

#include <vector>

namespace {

using testsupport::TestEnv;

class DirectorTest : public TestEnv {};

TEST_F(DirectorTest, RunsFramesOfAThirtiethOfASecondOnTheTestClock) {
    auto& d = engine::Director::instance();
    std::vector<double> steps;
    std::vector<double> times;
    d.scheduler().scheduleUpdate([&](double dt) {
        steps.push_back(dt);
        times.push_back(platform::clock().monotonicSeconds());
    });
    const int64_t wall0 = clock().wallSeconds();

    EXPECT_EQ(d.runFrames(30), 30);

    ASSERT_EQ(steps.size(), 30u);
    for (double dt : steps) EXPECT_DOUBLE_EQ(dt, 1.0 / 30.0);
    EXPECT_NEAR(times.front(), 1.0 / 30.0, 1e-12);  // the clock moves before the frame
    EXPECT_NEAR(times.back(), 1.0, 1e-9);
    EXPECT_EQ(clock().wallSeconds(), wall0 + 1);
    EXPECT_EQ(d.frameCount(), 30u);
}

TEST_F(DirectorTest, UnschedulingInsideACallbackStopsOnlyThatCallback) {
    auto& sched = engine::Director::instance().scheduler();
    int a = 0, b = 0, late = 0;
    // Declared ahead of the callbacks so the first can capture both by reference; they hold their
    // real values by the time frame 2 reads them.
    engine::Scheduler::Handle ha = 0, hb = 0;
    ha = sched.scheduleUpdate([&](double) {
        if (++a == 2) {
            sched.unschedule(ha);
            sched.unschedule(hb);  // removed before its turn in this frame: not called again
            sched.scheduleUpdate([&](double) { ++late; });
        }
    });
    hb = sched.scheduleUpdate([&](double) { ++b; });

    frames(5);

    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(late, 3);  // added during frame 2, runs from frame 3
    EXPECT_FALSE(sched.isScheduled(ha));
}

TEST_F(DirectorTest, ResetDropsCallbacksAndFrameCount) {
    auto& d = engine::Director::instance();
    int calls = 0;
    d.scheduler().scheduleUpdate([&](double) { ++calls; });
    frames(2);
    d.reset();
    frames(3);
    EXPECT_EQ(calls, 2);
    // Two frames ran before the reset and three after, so a count that restarts gives 3, not 5.
    EXPECT_EQ(d.frameCount(), 3u);
}

}  // namespace
