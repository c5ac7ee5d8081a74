#pragma once
// Starts the game connection, once per run: the packet-type registry, the transport with the
// address and port of IODefines, the handlers (BasicWatcher), the first connect, and the
// transport's step every 0.1 s on the engine's scheduler for the rest of the run.

namespace GameConnection {

inline constexpr double kStepInterval = 0.1;

// Drops the connection and forgets that it was started (load time, client restart, tests).
void load();

// False (nothing done) when already started in this run.
bool start();
bool started();

// On a desktop whose IODefines ask for a direct connection: start(). True when it started.
bool startDirect();

}  // namespace GameConnection
