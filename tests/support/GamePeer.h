#pragma once
// An in-process game-server peer on a loopback socket, driven by the test in the same thread:
// it accepts the client's connection, reads the gateway header, the auth line and the client's
// frames, and sends server frames. Every wait is bounded (a few wall seconds at most) and only
// covers bytes already on their way through the kernel.
//
// NetEnv is the fixture of connection tests: the frame and connection modules loaded afresh, a
// peer listening, IODefines pointing at it, and the services the connection calls in other
// features (busy overlay, alerts, server clock) recorded.

#include "support/TestEnv.h"

#include <google/protobuf/message.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class GamePeer {
public:
    struct Frame {
        std::uint16_t length = 0;    // as sent: body + 6
        std::uint16_t type = 0;
        std::uint32_t constant = 0;  // always 1 from the client
        std::string body;
        std::string name() const;    // message name of the type, "?" when unknown
    };

    GamePeer();
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    int port() const { return m_port; }

    // Takes the next waiting connection, dropping the current one; false when none came.
    bool accept(double waitSeconds = 2.0);
    bool connected() const { return m_conn >= 0; }
    int acceptedCount() const { return m_accepted; }

    // Reads what the client has sent; true while the connection is open.
    bool pump();
    // Pumps until the condition holds or the wait ends.
    bool waitFor(const std::function<bool()>& cond, double waitSeconds = 2.0);

    // The gateway header once whole, the auth line's text and its length prefix.
    const std::optional<std::string>& gateway() const { return m_gateway; }
    const std::optional<std::string>& authText() const { return m_auth; }
    std::uint16_t authLength() const { return m_authLength; }
    // Every byte read on the current connection.
    const std::string& raw() const { return m_raw; }

    // Whole frames not yet taken.
    std::vector<Frame> takeFrames();
    // Waits for at least n frames (bounded) and takes them all.
    std::vector<Frame> expectFrames(std::size_t n, double waitSeconds = 2.0);
    static std::vector<std::string> names(const std::vector<Frame>& frames);

    // A server frame of the message, with the type of its name.
    void send(const google::protobuf::Message& message, std::uint16_t index = 0);
    void sendRaw(std::string_view bytes);

    // Closes the connection; with reset the client sees an error rather than an orderly end.
    void closeConnection(bool reset = false);
    // Closes the listening socket too: new connects are refused.
    void stopListening();
    // True once the client has closed its end.
    bool clientClosed() const { return m_clientClosed; }

private:
    void parse();

    int m_listen = -1;
    int m_conn = -1;
    int m_port = 0;
    int m_accepted = 0;
    bool m_clientClosed = false;
    std::string m_raw;
    std::size_t m_pos = 0;
    std::optional<std::string> m_gateway;
    std::optional<std::string> m_auth;
    std::uint16_t m_authLength = 0;
    std::vector<Frame> m_frames;
};

// Message type id of a registered message name, 0 when none.
std::uint16_t typeIdOf(std::string_view messageName);

class NetEnv : public TestEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames until the transport has stepped n more times (every 0.1 s).
    void steps(int n);
    // Starts the game connection against the peer (registry, transport, handlers, connect).
    void startConnection();
    // Starts, lets the client connect, accepts it and reads its auth line.
    void connectClient();
    // Answers the auth line (pass or refusal) and lets a step read it.
    void sendAuth(bool pass, int type = 0, int leftMin = 0, int time = 1767225600, int zone = 8);
    // connectClient, a passing answer, and the frames the answer makes the client send.
    std::vector<GamePeer::Frame> connectAndAuth();

    GamePeer& peer() { return *m_peer; }

    // Connected and authenticated, with the frames of the log-in taken.
    void online() {
        connectAndAuth();
        peer().takeFrames();
    }
    // Sends a server message and lets the client read it.
    void serverSends(const google::protobuf::Message& m) {
        peer().send(m);
        steps(2);
    }
    // The names of the frames the client sent since the last call.
    std::vector<std::string> sent() {
        steps(1);
        peer().pump();
        return GamePeer::names(peer().takeFrames());
    }
    // The last frame of the named type the client sent since the last call, parsed.
    template <class M>
    M lastSent(const std::string& name) {
        steps(1);
        peer().pump();
        M m;
        for (const auto& f : peer().takeFrames())
            if (f.name() == name) {
                EXPECT_TRUE(m.ParseFromString(f.body));
            }
        return m;
    }

    // Calls the connection made into other features.
    struct Recorded {
        int overlayShows = 0;
        int overlayHides = 0;
        int restartAlerts = 0;
        int restarts = 0;
        std::vector<std::string> okAlerts;
        std::vector<std::function<void()>> okActions;
        std::vector<int> zones;
        std::vector<std::int64_t> serverTimes;
    };
    Recorded& recorded() { return m_recorded; }
    // The player clock the connection reads for the day test.
    std::int64_t playerServerTime = 0;
    int playerZone = 0;
    int playerDataDay = 0;

private:
    std::unique_ptr<GamePeer> m_peer;
    Recorded m_recorded;
};

}  // namespace testsupport
