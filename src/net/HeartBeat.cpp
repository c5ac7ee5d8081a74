/*
 * Acts on the server's answer to the login and keeps a repeating beat going while the player is
 * in. Transport's constructor calls init(), which makes the one timer in the shared state; until
 * then the start, stop and reset calls only log. A passing DseAuthState starts the beat, sets the
 * player clock and sends the first requests, and a refused one closes the transport.
 */
#include "net/HeartBeat.h"

#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/NetServices.h"
#include "net/SocketSender.h"
#include "net/Transport.h"
#include "platform/Log.h"

#include "auth.pb.h"

#include <cmath>

namespace HeartBeat {

namespace {

struct State {
    GameTimer::TimerPtr timer;
};

State& st() {
    static State s;
    return s;
}

void beat() {
    platform::Log::write("heartBeat");
    SocketSender::heartBeat();
}

// After a passing answer on a reconnect: has the server's day moved past the player record's?
void dayTest() {
    const NetServices::PlayerClock& sv = NetServices::playerClock();
    // A missing getter counts as day 0, the value before the first player record, and ends the
    // test, so nothing is asked on a first login.
    const int day = sv.getDataDay ? sv.getDataDay() : 0;
    if (day == 0 || !sv.getServerTime || !sv.getTimeZone) return;
    const double t = static_cast<double>(sv.getServerTime());
    const double z = sv.getTimeZone();
    // Whole hours, with the fraction cut off. With day 10 and zone 0, t = 864000 gives 240 hours,
    // which is not above 240; t = 867600 gives 241, and checkDays() goes out.
    const long long hours = static_cast<long long>(std::trunc(t / 3600.0 + z));
    // hours / 24 > day, as exact fractions.
    if (hours > 24LL * day) SocketSender::checkDays();
}

}  // namespace

void load() {
    if (st().timer) GameTimer::stopTimer(st().timer);
    st() = State{};
}

void init() {
    st().timer = GameTimer::newTimer(kInterval, [](int) { beat(); });
    // This path calls beat() directly, so the event sends a heartbeat whether or not the timer is
    // running.
    EventManager::addEventListener(EventDefines::FLUSH_WORLD_TIME, &beat);
}

void startHeartBeat() {
    platform::Log::write("startHeartBeat");
    // A running timer ends the call before the send, so a repeated start adds no extra heartbeat.
    if (!st().timer || GameTimer::isRunning(st().timer)) return;
    SocketSender::heartBeat();
    GameTimer::startTimer(st().timer);
}

void stopHeartBeat() {
    platform::Log::write("stopHeartBeat");
    if (st().timer && GameTimer::isRunning(st().timer)) GameTimer::stopTimer(st().timer);
}

void resetHeartBeat() {
    platform::Log::write("resetHeartBeat");
    if (!st().timer) return;
    GameTimer::resetTimer(st().timer);
    GameTimer::startTimer(st().timer);
}

GameTimer::TimerPtr timer() { return st().timer; }

void onAuthState(google::protobuf::Message& message) {
    // The cast is to a reference: a message of another class throws std::bad_cast.
    auto& msg = dynamic_cast<DseAuthState&>(message);
    NetServices::LoadingFrame_Hide();
    Transport::stopAuthWatchdog();
    platform::Log::write("==DseAuthState:" + msg.ShortDebugString());
    if (msg.pass()) {
        startHeartBeat();
        platform::Log::write("Login Success !");
        // The zone first: the display clock is derived with it.
        const NetServices::PlayerClock& sv = NetServices::playerClock();
        if (sv.setTimeZone) sv.setTimeZone(msg.zone());
        if (sv.setServerTime) sv.setServerTime(msg.time());
        SocketSender::getAutherData();
        SocketSender::GetEmailList(2);
        // Runs after the clock calls above, since it reads the time and zone back through the same
        // player clock.
        dayTest();
        return;
    }
    // Only types 1 and 2 get an alert, and only type 1 restarts the client on OK; another type is
    // just closed and logged.
    Transport::Close(true);
    platform::Log::writef("Logion Error ! code : {}", msg.type());
    if (msg.type() == 1) {
        NetServices::alertOK(Config_LocaleText::lang("system_alert_loginFail"), [] { NetServices::restart(); });
    } else if (msg.type() == 2) {
        NetServices::alertOK(Config_LocaleText::lang("system_alert_ban", msg.leftmin()), nullptr);
    }
}

void onHeartbeat(google::protobuf::Message& message) {
    auto& msg = dynamic_cast<DseHeartbeat&>(message);
    if (const auto& set = NetServices::playerClock().setServerTime) set(msg.time());
}

}  // namespace HeartBeat
