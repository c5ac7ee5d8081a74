// The welfare countdowns in the running client: the open-server recharge activity from the
// server's opening time the server sends after login, and the limited war from the
// registration day count, each at its edges.

#include "welfare_env.h"

#include "platform/Clock.h"
#include "player/PlayerOptData.h"

#include <gtest/gtest.h>

#include <optional>

namespace welfaretest {
namespace {

using ActivitySystem::Countdown;

// 2026-01-01 00:00 UTC, the server's opening.
constexpr long long kOpened = 1767225600;

class WelfareCountdownTest : public WelfareEnv {
protected:
    std::string scenario() const override {
        auto s = nlohmann::json::parse(WelfareEnv::scenario());
        s["player"]["serverstarttime"] = kOpened;
        return s.dump();
    }
    // Both clocks at raw time t, the device in the server's zone.
    static void at(long long t) {
        platform::testClock()->setUtcOffsetSeconds(PlayerOptData::getTimeZone() * 3600);
        PlayerOptData::setServerTime(t);
    }
};

TEST_F(WelfareCountdownTest, OpenServerActivityRunsSevenDaysOfTheServersZone) {
    ASSERT_TRUE(playUntil([] { return ActivitySystem::getRawServerStartTime().has_value(); }));
    const long long z = PlayerOptData::getTimeZone() * 3600LL;
    const long long end = ((kOpened + z) / 86400 + 7) * 86400 - z;
    struct Case {
        long long t;
        std::optional<Countdown> want;
    };
    const Case cases[] = {
        {end, std::nullopt},
        {end - 1, Countdown{0, 0, 0, 1}},
        {end - 86400 - 3723, Countdown{1, 1, 2, 3}},
        {end + 5, std::nullopt},
    };
    for (const Case& c : cases) {
        at(c.t);
        EXPECT_EQ(ActivitySystem::getStartTime(), c.want) << "at end" << (c.t - end);
        EXPECT_EQ(ActivitySystem::getStartFlag(), c.want.has_value());
    }
}

TEST_F(WelfareCountdownTest, LimitedWarEndsAtTheMidnightOfTheSeventhDay) {
    const long long z = PlayerOptData::getTimeZone() * 3600LL;
    const long long midnight = ((kOpened + z) / 86400 + 3) * 86400 - z;  // 00:00:00 of the zone
    struct Case {
        int regDays;
        long long t;
        std::optional<Countdown> want;
    };
    const Case cases[] = {
        {7, midnight, Countdown{1, 0, 0, 0}},
        {7, midnight + 86399, Countdown{0, 0, 0, 1}},
        {5, midnight + 3600, Countdown{2, 23, 0, 0}},
        {8, midnight + 3600, std::nullopt},
    };
    for (const Case& c : cases) {
        PlayerOptData::setRegDayCount(c.regDays);
        at(c.t);
        EXPECT_EQ(ActivitySystem::getLimitWarTime(), c.want) << "day count " << c.regDays;
        EXPECT_EQ(ActivitySystem::getLimitWarFlag(), c.want.has_value());
    }
}

}  // namespace
}  // namespace welfaretest
