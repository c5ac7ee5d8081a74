/*
 * Reads the machine's clocks and holds the one clock in force for the program. clock() falls back
 * to the system clock until setClock installs another, and testClock() returns that one only if it
 * is a TestClock.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace platform {

int64_t SystemClock::wallSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int SystemClock::utcOffsetSeconds(int64_t wallTime) const {
    std::time_t t = static_cast<std::time_t>(wallTime);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is the one valid at that moment, so daylight saving time is included.
    return static_cast<int>(local.tm_gmtoff);
}

int64_t TestClock::wallSeconds() const {
    // Small epsilon: frames of 1/30 s add up to whole seconds with rounding error.
    return static_cast<int64_t>(std::floor(m_wallBase + m_mono + 1e-9));
}

void TestClock::advance(double seconds) {
    // Zero and negative steps are ignored, which keeps the monotonic time from going back.
    if (seconds > 0) m_mono += seconds;
}

// Only the base moves: setting 1000 at monotonic 40 stores 960, and the sum gives 1000 again.
void TestClock::setWallSeconds(int64_t t) { m_wallBase = static_cast<double>(t) - m_mono; }

namespace {
Clock* g_clock = nullptr;
TestClock* g_test = nullptr;
}  // namespace

Clock& clock() {
    static SystemClock system;
    return g_clock ? *g_clock : system;
}

void setClock(Clock* c) {
    g_clock = c;
    // A null clock casts to null, so this also clears the test clock.
    g_test = dynamic_cast<TestClock*>(c);
}

TestClock* testClock() { return g_test; }

}  // namespace platform
