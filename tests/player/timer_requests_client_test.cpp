// The requests the one-second tick repeats while their condition holds (the oil and electric
// refills, the supply recovery), in the running client against the stand-in over a real socket:
// while the connection is down none waits in the send queue, so when the player reconnects the
// server gets one of each, not one for every second away.

#include "support/ClientStandinEnv.h"
#include "support/TapCheck.h"

#include "frame/Toasts.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Alerts.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace {

class TimerRequestsTest : public testsupport::ClientStandinEnv {
protected:
    static constexpr std::int64_t kStart = 1767225600;

    // The sample player, each refill falling due about twenty seconds after the start.
    std::string scenario() const override {
        nlohmann::json s = standin::loadScenario(kSampleScenario)->raw;
        s["auth"]["time"] = kStart;
        nlohmann::json& p = s["player"];
        p["oil"] = 100;
        p["lastoilrecoverytime"] = kStart - 280;
        p["electric"] = 15;
        p["lastelecrecoverytime"] = kStart - 1180;
        p["centergoldcount"] = 2;
        p["lastcenterrecoverytime"] = kStart - 7180;
        return s.dump();
    }
    static int received(const std::string& type) { return platform::Log::count("standin: <- " + type); }
};

TEST_F(TimerRequestsTest, AThreeMinuteOutageEndsWithOneRequestOfEachKind) {
    // The server's clock from here on moves with the client's ticks.
    const double mono = platform::clock().monotonicSeconds();
    server().followClock(PlayerOptData::getOldServerTime(), mono - std::floor(mono));
    ASSERT_LT(PlayerOptData::getOldServerTime(), kStart + 15) << "the harbour came too late for the outage";
    const char* kinds[] = {"DceUpdateOil", "DceUpdateElectric", "DceCenterRecovery"};
    int before[3];
    for (int i = 0; i < 3; ++i) before[i] = received(kinds[i]);
    EXPECT_EQ(received("DceUpdateOil"), 0);

    testsupport::ServerAway away(server());
    play(30 * 180);
    ASSERT_TRUE(GlobalSystem::alertOpen());
    ASSERT_EQ(PlayerOptData::getOil(), 100);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(received(kinds[i]), before[i]) << kinds[i] << " while away";

    away.back();
    AlertFrame* alert = AlertFrame::instance();
    ASSERT_NE(alert, nullptr);
    tap(toolkit::findWidget(alert->getChild(GlobalSystem::ALERT_CANCEL), GlobalSystem::ALERT_CANCEL_BUTTON));
    ASSERT_TRUE(playUntil([] { return PlayerOptData::getOil() == 101 && PlayerOptData::getElectric() == 16; }))
        << "the refills after the reconnect";
    play(30 * 5);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(received(kinds[i]) - before[i], 1) << kinds[i] << " once the connection is back";
}

}  // namespace
