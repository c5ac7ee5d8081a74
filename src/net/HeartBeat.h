#pragma once
// What follows the auth line on a connection: the server's answer DseAuthState, which lets the
// player in (heartbeat, clocks, first requests) or refuses (closed, no retry), and the 30 s
// heartbeat while authenticated, whose answer sets the player's server clock.

#include "frame/GameTimer.h"

#include <google/protobuf/message.h>

namespace HeartBeat {

// Seconds between heartbeats.
inline constexpr int kInterval = 30;

// Forgets the timer and its listener (load time, client restart, tests).
void load();

// Once, by the Transport constructor: makes the 30 s timer and listens to FLUSH_WORLD_TIME.
void init();
// Sends one heartbeat and starts the timer, unless it is already started.
void startHeartBeat();
void stopHeartBeat();
// Clears the timer's count and starts it again.
void resetHeartBeat();
GameTimer::TimerPtr timer();

// Handler of DseAuthState (registered by the Transport constructor).
void onAuthState(google::protobuf::Message& message);
// Handler of DseHeartbeat (a row of BasicWatcher).
void onHeartbeat(google::protobuf::Message& message);

}  // namespace HeartBeat
