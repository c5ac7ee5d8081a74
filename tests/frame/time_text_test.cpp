#include "frame/TimeText.h"
#include "platform/Clock.h"
#include "support/FrameEnv.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets the machine's own zone for the test, apart from the device zone of the test clock, and
// puts it back afterwards.
class TimeTextTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (tz) m_tz = tz;
        setenv("TZ", "XYZ-3", 1);  // the machine at UTC+3
        tzset();
    }
    void TearDown() override {
        if (m_hadTz) setenv("TZ", m_tz.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        FrameEnv::TearDown();
    }

private:
    bool m_hadTz = false;
    std::string m_tz;
};

TEST_F(TimeTextTest, FormatDate) {
    struct Case {
        long long seconds;
        int mode;
        const char* text;
    } cases[] = {
        {0, 0, "00:00:00"},       {59, 0, "00:00:59"},     {3661, 0, "01:01:01"},
        {360000, 0, "100:00:00"}, {86400, 0, "24:00:00"},  {3725, 1, "02:05"},
        {45, 1, "00:45"},         {-5, 0, "00:00:00"},     {3725, 2, "01:02:05"},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalSystem::formatDate(c.seconds, c.mode), c.text) << c.seconds;
}

TEST_F(TimeTextTest, ZoneText) {
    EXPECT_EQ(GlobalSystem::getTimeZoneStr(8), "UTC+08:00");
    EXPECT_EQ(GlobalSystem::getTimeZoneStr(-5), "UTC-05:00");
    EXPECT_EQ(GlobalSystem::getTimeZoneStr(10), "UTC+10:00");
    EXPECT_EQ(GlobalSystem::getTimeZoneStr(0), "UTC");
}

TEST_F(TimeTextTest, TimeZoneChangeUsesTheDeviceZoneNotTheMachines) {
    const int64_t t = 1767225600;  // 2026-01-01 00:00:00 UTC
    struct Case {
        int deviceOffset;
        int64_t expected;
    } cases[] = {
        {8 * 3600, t},               // device in the server's zone: unchanged
        {0, t + 8 * 3600},           // device at UTC
        {9 * 3600, t - 3600},        // device at UTC+9
        {-5 * 3600, t + 13 * 3600},  // device at UTC-5
        {19800, t + 8 * 3600 - 19800},
    };
    for (const auto& c : cases) {
        clock().setUtcOffsetSeconds(c.deviceOffset);
        EXPECT_EQ(GlobalSystem::timeZoneChange(t, 8), c.expected) << c.deviceOffset;
    }
}

// A device zone with summer time: the display clock takes the device's offset at the instant it
// converts. The offset of 1970 (winter there) would put every summer time an hour out.
TEST_F(TimeTextTest, TimeZoneChangeTakesTheDevicesOffsetAtTheInstantConverted) {
    struct SummerTimeClock final : platform::Clock {
        int64_t wallSeconds() const override { return 0; }
        double monotonicSeconds() const override { return 0; }
        int utcOffsetSeconds(int64_t t) const override {
            const int64_t day = ((t / 86400) % 365 + 365) % 365;  // near enough to a day of the year
            return day >= 90 && day < 300 ? 3600 : 0;
        }
    } summerTime;
    platform::TestClock* saved = platform::testClock();
    platform::setClock(&summerTime);
    const int64_t july = 1782864000;    // 2026-07-01 00:00:00 UTC
    const int64_t january = 1767225600;  // 2026-01-01 00:00:00 UTC
    const int64_t inJuly = GlobalSystem::timeZoneChange(july, 8);
    const int64_t inJanuary = GlobalSystem::timeZoneChange(january, 8);
    platform::setClock(saved);
    EXPECT_EQ(inJuly, july + 7 * 3600);
    EXPECT_EQ(inJanuary, january + 8 * 3600);
}

TEST_F(TimeTextTest, ServerWallTimeIsTheSameWhateverTheMachineOrDeviceZone) {
    const int64_t t = 1767222000;  // 2025-12-31 23:00:00 UTC
    clock().setUtcOffsetSeconds(-5 * 3600);
    EXPECT_EQ(GlobalSystem::formatServerTime(t, 8), "2026-01-01 07:00:00");
    EXPECT_EQ(GlobalSystem::formatServerTime(t, 0), "2025-12-31 23:00:00");
    EXPECT_EQ(GlobalSystem::formatServerTime(t, -5), "2025-12-31 18:00:00");
    const std::tm tm = GlobalSystem::serverWallTime(t, 1);
    EXPECT_EQ(tm.tm_year + 1900, 2026);
    EXPECT_EQ(tm.tm_mday, 1);
    EXPECT_EQ(tm.tm_hour, 0);
    EXPECT_EQ(GlobalSystem::formatServerTime(t, 8, "%H:%M"), "07:00");
}

}  // namespace
