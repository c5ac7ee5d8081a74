#pragma once
// The whole client against the stand-in, with the time-limited events of the scenario's switch
// list: the device's zone and the server's are set per case before the client starts, and the
// client's own clock is played second by second.

#include "game/client_env.h"

#include "engine/Label.h"
#include "platform/Clock.h"
#include "player/PlayerOptData.h"
#include "timedevents/YYActivitySystem.h"

#include <cmath>
#include <string>
#include <vector>

namespace timedtest {

using clienttest::kServerTime;

// The device's zone and the server's.
struct Zones {
    const char* name;
    int deviceOffset;  // seconds east of UTC
    int serverZone;    // hours
};
inline constexpr Zones kZones[] = {{"device and server at UTC+8", 8 * 3600, 8}, {"device at UTC-5, server at UTC+8", -5 * 3600, 8}};

class TimedTest : public clienttest::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        scenario()["switches"] = nlohmann::json::array();
        scenario()["auth"]["time"] = kServerTime;
        scenario()["auth"]["clockRuns"] = true;
    }
    void TearDown() override {
        if (platform::TestClock* c = platform::testClock()) c->setUtcOffsetSeconds(0);
        ClientTest::TearDown();
    }
    void useZones(const Zones& z) {
        ASSERT_NE(platform::testClock(), nullptr);
        platform::testClock()->setUtcOffsetSeconds(z.deviceOffset);
        scenario()["auth"]["zone"] = z.serverZone;
    }
    // An event of the switch list, on from start to end (server seconds) with its parameters.
    void addSwitch(int index, long long start, long long end, const std::string& para = "") {
        scenario()["switches"].push_back({{"index", index}, {"enable", true}, {"start", start}, {"end", end}, {"para", para}});
    }
    static long long now() { return PlayerOptData::getOldServerTime(); }
    // The login, then the server's clock set to follow the client's ticks from here on.
    void logIn() {
        ASSERT_NO_FATAL_FAILURE(ClientTest::logIn());
        const long long t = now();
        ASSERT_TRUE(playUntil([t] { return now() != t; })) << "the client's clock runs";
        const double mono = platform::clock().monotonicSeconds();
        game().followClock(now(), mono - std::floor(mono));
    }
    // Plays the client's clock on to the second (the second's switch pass has run).
    bool playTo(long long second) {
        const int frames = static_cast<int>(30 * (second - now() + 5));
        return playUntil([second] { return now() >= second; }, frames) && now() == second;
    }
    static YYActivitySystem::TimeLeft split(long long r) {
        if (r <= 0) return {};
        return {r / 86400, r % 86400 / 3600, r % 3600 / 60, r % 60};
    }
    static bool same(const YYActivitySystem::TimeLeft& a, const YYActivitySystem::TimeLeft& b) {
        return a.days == b.days && a.hours == b.hours && a.minutes == b.minutes && a.seconds == b.seconds;
    }
    // The texts a player reads under the node, in order (a run's black shadow left out).
    static std::string textsUnder(engine::Node* n) {
        std::string out;
        if (!n) return out;
        if (auto* l = dynamic_cast<engine::Label*>(n); l && l->isVisible() && l->color() != engine::Colors::Black)
            out += l->string();
        for (const auto& c : n->children()) out += textsUnder(c.get());
        return out;
    }
    // The HUD's fold-out event list, opened.
    void openEventList() {
        engine::Node* bg = hud("topLeft", "list_bg");
        if (bg && bg->isVisible()) return;
        tap(hud("topLeft", "btn_limt_active/btn"));
        play(5);
    }
};

}  // namespace timedtest
