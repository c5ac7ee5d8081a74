#pragma once
// A client connection to an in-process stand-in game server on 127.0.0.1, for battle tests that
// play the server's scripted fights.

#include "Server.h"
#include "battle/BattleHandlers.h"
#include "frame/IODefines.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"

#include <gtest/gtest.h>

#include <memory>

namespace fixture {

// Fresh connection modules, the connection's own rows (auth, heartbeat, player record) and the
// battle's again, and a listening server whose address and credentials the client will use.
inline void startStandin(std::unique_ptr<standin::Server>& server) {
    Transport::load();
    HeartBeat::load();
    BasicWatcher::resetRows();
    BasicWatcher::load();
    registerBattleHandlers();
    GameConnection::load();
    ProtocolMgr::load();
    server = std::make_unique<standin::Server>(standin::Scenario{});
    standin::registerAllReplies(*server);
    ASSERT_TRUE(server->listen(0));
    IODefines::Values& io = IODefines::values();
    io.server_ip = "127.0.0.1";
    io.server_port = server->port();
    io.uid = server->uid();
    io.secret = server->secret();
}

}  // namespace fixture
