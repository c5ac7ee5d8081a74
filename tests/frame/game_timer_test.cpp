/*
 * Runs timers against the test clock and checks when their handlers fire, how they are armed again
 * and when the service behind them starts and stops. seconds() lets time pass, while
 * setWallSeconds() makes the wall clock jump. Timers are checked about once a second, so the tests
 * leave a margin of a second around each due time. Handlers receive a count that starts at 1, and
 * most tests compare the list of counts received.
 */
#include "frame/GameTimer.h"
#include "support/FrameEnv.h"

#include <stdexcept>
#include <vector>

namespace {

class GameTimerTest : public testsupport::FrameEnv {
protected:
    // A timer that records the counts it was called with.
    GameTimer::TimerPtr recording(double delay, std::vector<int>& got, int repeat = 0) {
        // The handler writes through a reference, so the vector has to live as long as the timer
        // can fire. A `repeat` of 0 sets no limit.
        return GameTimer::newTimer(delay, [&got](int times) { got.push_back(times); }, repeat);
    }
};

TEST_F(GameTimerTest, FiresWithinOneSecondOfItsDelayAndRearmsFromThatRun) {
    std::vector<int> got;
    auto timer = recording(5, got);
    EXPECT_EQ(timer->timeout, -1);
    EXPECT_FALSE(GameTimer::isRunning(timer));
    GameTimer::startTimer(timer);
    seconds(3.9);
    EXPECT_TRUE(got.empty());
    // With a delay of 5 and a second's margin the first run comes by 6 s. The next is timed from
    // that run, so it comes by 6 + 5 + 1 = 12 s, just before the last check at 12.1 s.
    seconds(2.2);  // 6.1 s after the start
    EXPECT_EQ(got, (std::vector<int>{1}));
    seconds(3.8);
    EXPECT_EQ(got, (std::vector<int>{1}));
    seconds(2.2);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(GameTimerTest, StopsItselfAfterItsRepeatCount) {
    std::vector<int> got;
    auto timer = recording(1, got, 3);
    GameTimer::startTimer(timer);
    seconds(10);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(GameTimer::isRunning(timer));
    // This was the only started timer, so the service stops along with it.
    EXPECT_FALSE(GameTimer::serviceRunning());
}

TEST_F(GameTimerTest, StartingTwiceKeepsOneEntryAndTheServiceFollowsTheStartedSet) {
    std::vector<int> got;
    auto timer = recording(2, got);
    GameTimer::startTimer(timer);
    GameTimer::startTimer(timer);
    EXPECT_TRUE(GameTimer::serviceRunning());
    EXPECT_EQ(platform::Log::count("timer service running"), 1);

    GameTimer::stopTimer(timer);
    EXPECT_FALSE(GameTimer::isRunning(timer));
    EXPECT_FALSE(GameTimer::serviceRunning());
    EXPECT_TRUE(logged("timer service stopped"));
    seconds(5);
    EXPECT_TRUE(got.empty());

    GameTimer::stopTimer(timer);  // not started: nothing
    // The test keeps no pointer to this timer; being started is enough to keep it alive until it
    // fires.
    GameTimer::startTimer(recording(1, got));
    EXPECT_TRUE(GameTimer::serviceRunning());
    EXPECT_EQ(platform::Log::count("timer service running"), 2);
    seconds(2.5);
    EXPECT_FALSE(got.empty());
}

TEST_F(GameTimerTest, ResetStopsAndClearsTheCount) {
    std::vector<int> got;
    auto timer = recording(1, got);
    GameTimer::startTimer(timer);
    seconds(2.5);
    ASSERT_FALSE(got.empty());
    GameTimer::resetTimer(timer);
    EXPECT_FALSE(GameTimer::isRunning(timer));
    EXPECT_EQ(timer->times, 0);
    EXPECT_EQ(timer->timeout, -1);
    got.clear();
    GameTimer::startTimer(timer);
    seconds(1.5);
    // The count begins at 1 again instead of going on from the runs before the reset.
    EXPECT_EQ(got, (std::vector<int>{1}));
}

TEST_F(GameTimerTest, AForwardJumpFiresEveryTimerOnceAndRearmsFromNow) {
    std::vector<int> a, b;
    GameTimer::startTimer(recording(5, a));
    GameTimer::startTimer(recording(30, b));
    seconds(0.5);
    // The jump spans 720 delays of 5 s and 120 of 30 s, yet each timer fires just once for it.
    clock().setWallSeconds(clock().wallSeconds() + 3600);
    seconds(1);
    EXPECT_EQ(a, (std::vector<int>{1}));
    EXPECT_EQ(b, (std::vector<int>{1}));
    seconds(3);
    EXPECT_EQ(a, (std::vector<int>{1}));  // re-armed for 5 s from the jump, not due again at once
    seconds(3);
    EXPECT_EQ(a, (std::vector<int>{1, 2}));
}

TEST_F(GameTimerTest, ABackwardJumpRearmsFromTheNewNowInsteadOfStalling) {
    std::vector<int> got;
    GameTimer::startTimer(recording(5, got));
    seconds(2.5);
    // Kept as it was, the due time would now lie about an hour ahead. Armed afresh, the timer
    // waits its full 5 s from the new time and fires within the 6.5 s that follow.
    clock().setWallSeconds(clock().wallSeconds() - 3600);
    seconds(6.5);
    EXPECT_EQ(got, (std::vector<int>{1}));
    seconds(5);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(GameTimerTest, AFailingHandlerCountsAsFiredAndOthersStillFire) {
    int calls = 0;
    // Both throwing runs count towards the limit of 2, so the timer still stops by itself.
    auto failing = GameTimer::newTimer(1, [&](int) { ++calls; throw std::runtime_error("handler failed"); }, 2);
    std::vector<int> other;
    GameTimer::startTimer(failing);
    GameTimer::startTimer(recording(1, other));
    platform::Log::clear();
    seconds(5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(GameTimer::isRunning(failing));
    EXPECT_GE(other.size(), 4u);
    // The exception's text stays out of the log, unlike that of a failing event listener.
    EXPECT_FALSE(logged("handler failed"));
}

TEST_F(GameTimerTest, ATimerStoppedByAnEarlierHandlerDoesNotFireInThatRun) {
    std::vector<int> got;
    auto victim = recording(2, got);
    auto stopper = GameTimer::newTimer(2, [&](int) { GameTimer::stopTimer(victim); });
    // Both timers fall due in the same run, so the stopper has to be started first to have its
    // turn before the victim.
    GameTimer::startTimer(stopper);
    GameTimer::startTimer(victim);
    seconds(5);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(GameTimer::isRunning(victim));
}

TEST_F(GameTimerTest, SetDelayArmsWithoutStarting) {
    std::vector<int> got;
    auto timer = recording(5, got);
    GameTimer::setDelay(timer, 10);
    EXPECT_EQ(timer->delay, 10);
    // The clock does not move in this test, so the due time can be compared exactly.
    EXPECT_EQ(timer->timeout, clock().wallSeconds() + 10);
    EXPECT_FALSE(GameTimer::isRunning(timer));
}

}  // namespace
