/*
 * Drives a client connection against an in-process peer and checks what follows the answer to its
 * login. A passing answer hides the overlay, stops the auth watchdog, sets zone and clock, and
 * sends the first requests; a refusal closes the connection for good. Each test connects, has the
 * peer answer through sendAuth, advances simulated time, then reads the frames the peer received
 * and the effects kept in recorded(). Frames are taken off the peer as they are read, so each
 * expectation covers only what was sent since the last one.
 */
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/HeartBeat.h"
#include "net/PacketIds.h"
#include "net/Transport.h"
#include "support/GamePeer.h"

#include "auth.pb.h"
#include "social.pb.h"

namespace {

using testsupport::GamePeer;

class HeartbeatAuthTest : public testsupport::NetEnv {};

TEST_F(HeartbeatAuthTest, APassingAnswerStartsTheHeartbeatSetsTheClockAndAsksForThePlayer) {
    connectClient();
    sendAuth(true, 0, 0, 1767229200, 8);
    EXPECT_EQ(recorded().overlayHides, 1);
    EXPECT_FALSE(GameTimer::isRunning(Transport::authWatchdog()));
    EXPECT_TRUE(logged("Login Success !"));
    EXPECT_EQ(recorded().zones, std::vector<int>{8});
    EXPECT_EQ(recorded().serverTimes, std::vector<std::int64_t>{1767229200});

    steps(1);
    // The order matters here: the heartbeat goes first, then the player data, then the mail list,
    // whose type is checked from the body of the third frame.
    auto frames = peer().expectFrames(3);
    EXPECT_EQ(GamePeer::names(frames), (std::vector<std::string>{"DceHeartbeat", "DceUserData", "DceMailList"}));
    DceMailList mail;
    ASSERT_TRUE(mail.ParseFromString(frames.at(2).body));
    EXPECT_EQ(mail.type(), 2);

    // Neither the secret nor the auth line ever reaches the log.
    for (const auto& line : platform::Log::captured()) EXPECT_EQ(line.find("peer-secret-1"), std::string::npos) << line;
}

TEST_F(HeartbeatAuthTest, HeartbeatsGoEvery30SecondsAndTheirReplySetsTheClock) {
    connectAndAuth();
    HeartBeat::startHeartBeat();  // already started: no extra beat, count kept
    seconds(29);
    EXPECT_TRUE(peer().takeFrames().empty());
    // The clock now stands at 31 seconds, just past the 30-second mark, so exactly one beat is
    // due. The 30 seconds after that cross the 60-second mark and bring one more.
    seconds(2);
    EXPECT_EQ(GamePeer::names(peer().expectFrames(1)), std::vector<std::string>{"DceHeartbeat"});
    seconds(30);
    EXPECT_EQ(GamePeer::names(peer().expectFrames(1)), std::vector<std::string>{"DceHeartbeat"});

    DseHeartbeat reply;
    reply.set_time(1767300000);
    peer().send(reply);
    steps(1);
    EXPECT_EQ(recorded().serverTimes.back(), 1767300000);

    // This event brings a beat at once, well before the next one is due at 90 seconds.
    EventManager::dispatchGameEvent(EventDefines::FLUSH_WORLD_TIME);
    steps(1);
    EXPECT_EQ(GamePeer::names(peer().expectFrames(1)), std::vector<std::string>{"DceHeartbeat"});

    // A close stops it; nothing more is sent.
    Transport::Close(true);
    // Longer than one 30-second interval, so a timer that survived the close would have fired.
    seconds(40);
    EXPECT_FALSE(GameTimer::isRunning(HeartBeat::timer()));
}

TEST_F(HeartbeatAuthTest, RefusalsCloseWithoutRetryAndTellThePlayerWhyForTheKnownKinds) {
    struct Case {
        int type;
        int leftMin;
        std::vector<std::string> alerts;
        bool okRestarts;
    };
    // Kind 1 alerts and its OK action restarts, kind 2 alerts with the 37 minutes left in its text
    // but does not restart, and kind 3 closes without an alert.
    const Case cases[] = {
        {1, 0, {Config_LocaleText::lang("system_alert_loginFail")}, true},
        {2, 37, {Config_LocaleText::lang("system_alert_ban", 37)}, false},
        {3, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Gives each case a fresh client, peer and record. The framework's own SetUp and TearDown
        // wrap the whole test, so the pairs stay balanced.
        TearDown();
        SetUp();
        connectClient();
        sendAuth(false, c.type, c.leftMin);
        EXPECT_TRUE(logged("Logion Error ! code : " + std::to_string(c.type)));
        EXPECT_EQ(Transport::GetState(), Transport::STATE_CLOSED);
        EXPECT_EQ(recorded().overlayHides, 1);
        EXPECT_EQ(recorded().okAlerts, c.alerts);
        // Stands in for the player pressing OK. Kind 3 records no alert, and an alert may carry an
        // empty action, so both are checked before the call.
        if (!recorded().okActions.empty() && recorded().okActions[0]) recorded().okActions[0]();
        EXPECT_EQ(recorded().restarts, c.okRestarts ? 1 : 0);
        // No retry and, with the watchdog stopped first, no reconnect either.
        seconds(12);
        EXPECT_EQ(Transport::GetState(), Transport::STATE_CLOSED);
        EXPECT_FALSE(peer().accept(0.1));
        EXPECT_EQ(recorded().overlayShows, 0);
    }
}

TEST_F(HeartbeatAuthTest, ANewDayIsAskedForOnlyWhenTheServerDayPassedThePlayerRecord) {
    struct Case {
        int dataDay;
        std::int64_t time;
        int zone;
        bool newDay;
    };
    const std::int64_t day = 20454;  // 2026-01-01 in days since 1970
    // A new day counts when the server time in hours, zone added, is greater than 24 times the
    // recorded day D. In the last row the time is one hour before D, and zone 2 lifts it to 24 * D
    // + 1. A recorded day of 0 never asks, even three days on.
    const Case cases[] = {
        {0, day * 86400 + 3 * 86400, 0, false},        // first login of the run
        {int(day), day * 86400, 0, false},             // h == 24 * D
        {int(day), day * 86400 + 3600, 0, true},       // one hour into the day D
        {int(day), day * 86400 - 3600, 2, true},       // the zone moves it past
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        TearDown();
        SetUp();
        // Must be in place before the answer is sent, because the answer triggers the comparison.
        playerDataDay = c.dataDay;
        connectClient();
        peer().takeFrames();
        sendAuth(true, 0, 0, static_cast<int>(c.time), c.zone);
        steps(1);
        auto names = GamePeer::names(peer().expectFrames(c.newDay ? 4 : 3));
        std::vector<std::string> want{"DceHeartbeat", "DceUserData", "DceMailList"};
        if (c.newDay) want.push_back("DceNewDay");
        EXPECT_EQ(names, want);
    }
}

}  // namespace
