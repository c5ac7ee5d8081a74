#include "frame/GameTimer.h"

#include "engine/Director.h"
#include "platform/Clock.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace GameTimer {

namespace {

struct State {
    std::vector<TimerPtr> started;  // in start order, each timer once
    bool running = false;
    engine::Scheduler::Handle handle = 0;
};

State& state() {
    static State s;
    return s;
}

int64_t now() { return platform::clock().wallSeconds(); }

// With a whole-second clock, "now >= armed + delay" is the same as "now >= armed + ceil(delay)".
int64_t dueFrom(int64_t t, double delay) {
    return t + static_cast<int64_t>(std::ceil(std::max(0.0, delay)));
}

bool contains(const TimerPtr& t) {
    auto& s = state();
    return std::find(s.started.begin(), s.started.end(), t) != s.started.end();
}

void run() {
    const int64_t t = now();
    // Handlers may start and stop timers: walk a copy, and pass over the ones stopped meanwhile.
    const std::vector<TimerPtr> snapshot = state().started;
    std::vector<TimerPtr> finished;
    for (const TimerPtr& timer : snapshot) {
        if (!contains(timer)) continue;
        if (timer->timeout > dueFrom(t, timer->delay)) {
            // The clock went back: re-arm from the new now rather than wait for the old due time.
            timer->timeout = dueFrom(t, timer->delay);
            continue;
        }
        if (timer->timeout > t) continue;
        ++timer->times;
        if (timer->handler) {
            try {
                timer->handler(timer->times);
            } catch (...) {
                // Counts as fired; the other due timers still run.
            }
        }
        timer->timeout = dueFrom(t, timer->delay);
        if (timer->repeatTimes > 0 && timer->times >= timer->repeatTimes) finished.push_back(timer);
    }
    for (const TimerPtr& timer : finished) stopTimer(timer);
}

void startService() {
    auto& s = state();
    if (s.running) return;
    s.running = true;
    s.handle = engine::Director::instance().scheduler().schedule([](double) { run(); }, 1.0, false);
    platform::Log::write("GameTimer: timer service running");
}

void stopService() {
    auto& s = state();
    if (!s.running) return;
    engine::Director::instance().scheduler().unschedule(s.handle);
    s.running = false;
    s.handle = 0;
    platform::Log::write("GameTimer: timer service stopped");
}

}  // namespace

void load() {
    auto& s = state();
    if (s.running) engine::Director::instance().scheduler().unschedule(s.handle);
    s = State{};
}

TimerPtr newTimer(double delay, std::function<void(int times)> handler, int repeatTimes) {
    auto t = std::make_shared<Timer>();
    t->delay = delay;
    t->handler = std::move(handler);
    t->repeatTimes = std::max(0, repeatTimes);
    return t;
}

void startTimer(const TimerPtr& timer) {
    if (!timer) return;
    timer->timeout = dueFrom(now(), timer->delay);
    if (!contains(timer)) state().started.push_back(timer);
    startService();
}

void stopTimer(const TimerPtr& timer) {
    auto& s = state();
    auto it = std::find(s.started.begin(), s.started.end(), timer);
    if (it == s.started.end()) return;
    s.started.erase(it);
    if (s.started.empty()) stopService();
}

void resetTimer(const TimerPtr& timer) {
    if (!timer) return;
    stopTimer(timer);
    timer->times = 0;
    timer->timeout = -1;
}

bool isRunning(const TimerPtr& timer) { return timer && contains(timer); }

void setDelay(const TimerPtr& timer, double delay) {
    if (!timer) return;
    timer->delay = delay;
    timer->timeout = dueFrom(now(), delay);
}

bool serviceRunning() { return state().running; }

}  // namespace GameTimer
