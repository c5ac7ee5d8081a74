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
#include <cstdint>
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

// The server drops the client's connection instead of answering its next request of the type,
// as a network that breaks would; later requests of the type are answered as before.
inline void dropOnNext(standin::Server& server, std::uint16_t type) {
    const standin::Server::Reply answer = server.reply(type);
    auto dropped = std::make_shared<bool>(false);
    server.on(type, [answer, dropped](standin::Connection& c, google::protobuf::Message& request) {
        if (!*dropped) {
            *dropped = true;
            c.close();
            return;
        }
        if (answer) answer(c, request);
    });
}

// The server closes every client connection, as a network that breaks would.
inline void breakConnections(standin::Server& server) {
    server.eachConnection([](standin::Connection& c) { c.close(); });
}

// The server's host goes away for a while, as a network that breaks: the server closes every
// client connection, and every connect the client makes fails at once until back(). The transport's
// own sockets return with its next load.
class ServerAway {
public:
    explicit ServerAway(standin::Server& server) {
        Transport::setSocketFactory([away = m_away] { return std::make_unique<Socket>(away); });
        breakConnections(server);
    }
    void back() { *m_away = false; }

private:
    struct Socket : PlatformTransportSocket {
        explicit Socket(std::shared_ptr<bool> away) : m_away(std::move(away)) {}
        bool connect(const std::string& host, int port) override {
            m_refused = *m_away;
            return !m_refused && PlatformTransportSocket::connect(host, port);
        }
        platform::Socket::State checkConnect() override {
            return m_refused ? platform::Socket::State::Failed : PlatformTransportSocket::checkConnect();
        }
        std::shared_ptr<bool> m_away;
        bool m_refused = false;
    };
    std::shared_ptr<bool> m_away = std::make_shared<bool>(true);
};

// The server keeps its answers to requests of the type until release() gives them, in order, on
// the client's open connection: a reply that is late, however long.
class HeldReplies {
public:
    HeldReplies(standin::Server& server, std::uint16_t type) : m_server(server), m_answer(server.reply(type)) {
        server.on(type, [held = m_held](standin::Connection&, google::protobuf::Message& request) {
            std::shared_ptr<google::protobuf::Message> copy(request.New());
            copy->CopyFrom(request);
            held->push_back(copy);
        });
    }
    std::size_t count() const { return m_held->size(); }
    void release() {
        const auto held = std::move(*m_held);
        m_held->clear();
        for (const auto& request : held)
            m_server.eachConnection([&](standin::Connection& c) {
                if (c.authed() && m_answer) m_answer(c, *request);
            });
    }

private:
    standin::Server& m_server;
    standin::Server::Reply m_answer;
    std::shared_ptr<std::vector<std::shared_ptr<google::protobuf::Message>>> m_held =
        std::make_shared<std::vector<std::shared_ptr<google::protobuf::Message>>>();
};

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
