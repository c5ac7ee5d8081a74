#pragma once
// A client connection to an in-process stand-in game server on 127.0.0.1, for feature tests that
// play against the server's replies. Only test programs linked to the stand-in library use it.

#include "Server.h"
#include "engine/Director.h"
#include "frame/IODefines.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace testsupport {

// Fresh connection modules, the connection's own rows (auth, heartbeat, player record), then the
// feature's handlers again; a listening server with every feature's replies, whose address and
// credentials the client will use.
inline void startStandin(std::unique_ptr<standin::Server>& server, const std::function<void()>& registerHandlers,
                         standin::Scenario scenario = {}) {
    Transport::load();
    HeartBeat::load();
    BasicWatcher::resetRows();
    BasicWatcher::load();
    if (registerHandlers) registerHandlers();
    GameConnection::load();
    ProtocolMgr::load();
    server = std::make_unique<standin::Server>(std::move(scenario));
    standin::registerAllReplies(*server);
    ASSERT_TRUE(server->listen(0));
    IODefines::Values& io = IODefines::values();
    io.server_ip = "127.0.0.1";
    io.server_port = server->port();
    io.uid = server->uid();
    io.secret = server->secret();
}

// Frames with the server answering between them, until the condition holds or the wall-clock
// seconds run out (or the frames, unless -1: stepUntil); a short pause now and then lets the
// loopback socket deliver.
inline bool playUntil(standin::Server& server, const std::function<bool()>& cond, int maxFrames, int wallSeconds) {
    int i = 0;
    return stepUntil(
        [&] {
            engine::Director::instance().runFrames(1);
            server.poll(0);
            if (i++ % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        },
        cond, wallSeconds, maxFrames);
}

// The requests of one type that reach the server from now on, as the server read them; the reply
// registered before still answers each.
template <class M>
std::shared_ptr<std::vector<M>> recordRequests(standin::Server& server, std::uint16_t type) {
    auto seen = std::make_shared<std::vector<M>>();
    server.on(type, [seen, answer = server.reply(type)](standin::Connection& c, google::protobuf::Message& m) {
        if (const auto* req = dynamic_cast<const M*>(&m)) seen->push_back(*req);
        if (answer) answer(c, m);
    });
    return seen;
}

// Drops the connection and the server.
inline void stopStandin(std::unique_ptr<standin::Server>& server) {
    GameConnection::load();
    Transport::load();
    HeartBeat::load();
    BasicWatcher::load();
    ProtocolMgr::load();
    server.reset();
}

}  // namespace testsupport
