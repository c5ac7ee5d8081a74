/*
 * Checks when scheduled callbacks run, counted in frames. Each test schedules lambdas that note
 * the running frame or bump a counter, steps the engine with frames(), then compares. The
 * scheduler belongs to the Director singleton, so its pause, reset and frame count decide what a
 * test sees.
 */
#include "engine/Director.h"
#include "support/TestEnv.h"

#include <vector>

namespace {

using namespace engine;
using testsupport::TestEnv;

class SchedulerTest : public TestEnv {
protected:
    Scheduler& sched() { return Director::instance().scheduler(); }
    // The count covers finished frames: it is 0 while the first frame runs, which gives 1.
    uint64_t frame() const { return Director::instance().frameCount() + 1; }  // the frame running now
};

TEST_F(SchedulerTest, IntervalsFireOnTheFramesTheyShould) {
    struct Case {
        double interval;
        int frames;
        std::vector<uint64_t> expected;
    };
    // A frame lasts 1/30 s, so 0.1 s is 3 frames and 0.5 s is 15.
    const std::vector<Case> cases = {
        {0, 3, {1, 2, 3}},              // every frame
        {0.1, 10, {3, 6, 9}},           // the transport's step
        {0.5, 31, {15, 30}},            // the start-up tick
        {1.0, 61, {30, 60}},            // the one-second tick
        {0.01, 3, {1, 2, 3}},           // sub-frame: once per frame, not three times
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        // The expected lists count from frame 1, and the callback of the case before refers to a
        // vector that no longer exists.
        Director::instance().reset();
        std::vector<uint64_t> at;
        sched().schedule([&](double) { at.push_back(frame()); }, c.interval);
        frames(c.frames);
        EXPECT_EQ(at, c.expected);
    }
}

TEST_F(SchedulerTest, OneShotsFireOnceAfterTheirDelay) {
    std::vector<uint64_t> zero, half;
    auto h = sched().scheduleOnce([&](double) { zero.push_back(frame()); }, 0);
    sched().scheduleOnce([&](double dt) {
        half.push_back(frame());
        // A one-shot is handed the time since it was scheduled, not the length of one frame.
        EXPECT_NEAR(dt, 0.5, 1e-9);
    }, 0.5);
    frames(40);
    EXPECT_EQ(zero, (std::vector<uint64_t>{1}));
    EXPECT_EQ(half, (std::vector<uint64_t>{15}));
    EXPECT_FALSE(sched().isScheduled(h));
}

TEST_F(SchedulerTest, ACallbackAddedDuringAFrameStartsWithTheNextOne) {
    std::vector<uint64_t> at;
    sched().scheduleOnce([&](double) {
        sched().scheduleOnce([&](double) { at.push_back(frame()); }, 0);
        sched().scheduleUpdate([&](double) { at.push_back(100 + frame()); });
    }, 0);
    frames(3);
    EXPECT_EQ(at, (std::vector<uint64_t>{2, 102, 103}));
}

TEST_F(SchedulerTest, UnschedulingInsideCallbacksIsSafe) {
    int a = 0, b = 0, c = 0;
    // The lambdas capture the handles by reference, since schedule() returns each one only after
    // its lambda is built.
    Scheduler::Handle ha = 0, hb = 0, hc = 0;
    ha = sched().schedule([&](double) {
        ++a;
        sched().unschedule(ha);  // itself
        sched().unschedule(hb);  // a later one of the same frame
    }, 0);
    hb = sched().schedule([&](double) { ++b; }, 0);
    hc = sched().scheduleOnce([&](double) {
        ++c;
        sched().unschedule(hc);  // a one-shot that cancels itself while running
        sched().unscheduleAll();
    }, 0.1);
    frames(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(sched().size(), 0u);
}

TEST_F(SchedulerTest, PausedWithTheSceneOrNot) {
    int paused = 0, free = 0;
    sched().schedule([&](double) { ++paused; }, 0.1, true);
    sched().schedule([&](double) { ++free; }, 0.1, false);
    frames(3);
    Director::instance().pause();
    frames(30);
    Director::instance().resume();
    frames(3);
    // Both fire once in each run of 3 frames; the 30 paused frames add 10 calls for the free one
    // alone.
    EXPECT_EQ(paused, 2);
    EXPECT_EQ(free, 12);
}

TEST_F(SchedulerTest, AThrowingCallbackIsLoggedAndTheOthersRun) {
    int after = 0;
    sched().schedule([](double) { throw std::runtime_error("boom"); }, 0);
    sched().schedule([&](double) { ++after; }, 0);
    frames(2);
    EXPECT_EQ(after, 2);
    // Two entries for two frames: a callback that throws stays scheduled.
    EXPECT_EQ(platform::Log::count("scheduled callback failed: boom"), 2);
}

}  // namespace
