#pragma once
// Repeating timers with a delay in whole seconds, driven by one shared once-a-second schedule on
// the engine's scheduler that runs only while some timer is started. Times are the device wall
// clock in whole seconds, so the real wait of a delay d lies between d - 1 and d + 1 seconds.
//
// A due timer fires once per run however late it is (a forward clock jump fires it once) and is
// re-armed from the clock reading of that run. When the clock goes back, a timer whose due time
// lies more than its delay ahead is re-armed from the new now instead of waiting the jump out.

#include <cstdint>
#include <functional>
#include <memory>

namespace GameTimer {

struct Timer {
    int64_t timeout = -1;  // wall second at which it is next due; -1 when not armed
    int times = 0;         // firings since made or reset
    double delay = 0;      // seconds between arming and firing
    std::function<void(int times)> handler;
    int repeatTimes = 0;   // stops itself after this many firings; 0 = no limit
};

using TimerPtr = std::shared_ptr<Timer>;

// No started timers, schedule stopped (load time, client restart, tests).
void load();

// A new, not started timer.
TimerPtr newTimer(double delay, std::function<void(int times)> handler, int repeatTimes = 0);
// Arms for now + delay; adds to the started set once; starts the shared schedule if needed.
void startTimer(const TimerPtr& timer);
// Removes from the started set; the schedule stops with the last started timer.
void stopTimer(const TimerPtr& timer);
// Stops it, then clears its count and its due time.
void resetTimer(const TimerPtr& timer);
bool isRunning(const TimerPtr& timer);
// Sets the delay and arms for now + delay, without starting.
void setDelay(const TimerPtr& timer, double delay);

// Whether the shared schedule runs.
bool serviceRunning();

}  // namespace GameTimer
