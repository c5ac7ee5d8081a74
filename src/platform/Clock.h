#pragma once
// Every clock the client reads: the device wall clock (whole seconds), a monotonic clock for
// frame timing, and the device's local zone. A test replaces the clock with a TestClock that only
// moves when told, so frames, timers and dates are exact and never depend on the machine.

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Device wall clock: seconds since 1970-01-01 UTC.
    virtual int64_t wallSeconds() const = 0;
    // Monotonic seconds since an arbitrary start; never goes back.
    virtual double monotonicSeconds() const = 0;
    // Offset of the device's local zone from UTC at the given wall time, in seconds.
    virtual int utcOffsetSeconds(int64_t wallTime) const = 0;
};

// The real clocks of the machine.
class SystemClock final : public Clock {
public:
    int64_t wallSeconds() const override;
    double monotonicSeconds() const override;
    int utcOffsetSeconds(int64_t wallTime) const override;
};

// A clock that moves only when told. Wall time and monotonic time advance together; the wall
// clock can also be set on its own to model the device clock jumping.
class TestClock final : public Clock {
public:
    explicit TestClock(int64_t wallStart = 1767225600 /* 2026-01-01 00:00:00 UTC */, int utcOffset = 0)
        : m_wallBase(static_cast<double>(wallStart)), m_utcOffset(utcOffset) {}

    int64_t wallSeconds() const override;
    double monotonicSeconds() const override { return m_mono; }
    int utcOffsetSeconds(int64_t) const override { return m_utcOffset; }

    void advance(double seconds);
    void setWallSeconds(int64_t t);
    void setUtcOffsetSeconds(int offset) { m_utcOffset = offset; }

private:
    double m_wallBase;  // wall time at monotonic 0
    double m_mono = 0;
    int m_utcOffset;
};

// The clock in force; the system clock unless a test installed another.
Clock& clock();
// Installs a clock (not owned; must outlive its use) or, with null, the system clock again.
void setClock(Clock* c);
// The installed test clock, or null when the system clock is in force.
TestClock* testClock();

}  // namespace platform
