#pragma once
// The client's one connection to its game server. A long-lived TCP connection carrying frames
// (net/Wire.h), each one message of a registered packet type. Everything is driven by step(),
// which the connection start schedules every 0.1 s; nothing blocks. There is one connection per
// run: the state belongs to the module and every operation is static. The object the
// constructor makes only runs the constructor's steps.
//
// States: 0 closed, 2 connecting, 1 connected (note the order).

#include "frame/GameTimer.h"
#include "net/PkgMap.h"
#include "net/Rc4.h"
#include "platform/Socket.h"

#include <google/protobuf/message.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The socket under the transport: a platform::Socket unless a test or benchmark installs a
// factory (to wrap a real socket with faults, or to read from a buffer).
class TransportSocket {
public:
    virtual ~TransportSocket() = default;
    virtual bool connect(const std::string& host, int port) = 0;
    virtual platform::Socket::State checkConnect() = 0;
    virtual platform::Socket::SendResult send(std::string_view bytes) = 0;
    virtual std::size_t pendingSend() const = 0;
    virtual bool flush() = 0;
    virtual platform::Socket::ReceiveResult receive(std::string& out) = 0;
    virtual void close() = 0;
};

class PlatformTransportSocket : public TransportSocket {
public:
    bool connect(const std::string& host, int port) override { return m_socket.connect(host, port); }
    platform::Socket::State checkConnect() override { return m_socket.checkConnect(); }
    platform::Socket::SendResult send(std::string_view bytes) override { return m_socket.send(bytes); }
    std::size_t pendingSend() const override { return m_socket.pendingSend(); }
    bool flush() override { return m_socket.flush(); }
    platform::Socket::ReceiveResult receive(std::string& out) override { return m_socket.receive(out); }
    void close() override { m_socket.close(); }

private:
    platform::Socket m_socket;
};

class Transport {
public:
    static constexpr int STATE_CLOSED = 0;
    static constexpr int STATE_CONNECTED = 1;
    static constexpr int STATE_CONNECTING = 2;
    // Failed sends in a row that close the connection.
    static constexpr int kMaxFailedSends = 5;
    // Whole seconds a connect may stay pending.
    static constexpr int kConnectTimeout = 5;
    // Connection attempts of askTryConnect before the restart alert.
    static constexpr int kMaxRetries = 4;

    using SocketFactory = std::function<std::unique_ptr<TransportSocket>()>;

    // Keeps the registry, address and port; state 0, retry count 0; HeartBeat::init; registers
    // the handler of DseAuthState.
    Transport(PkgMap& registry, const std::string& ip, int port);

    // Drops the connection and every piece of state (load time, client restart, tests).
    static void load();

    static void Connect();
    static void step();
    static void Close(bool noRetry = false);

    static google::protobuf::Message* GetPkg(std::uint16_t id);
    template <class M>
    static M* GetPkgAs(std::uint16_t id) {
        return dynamic_cast<M*>(GetPkg(id));
    }
    static void RegisterHandler(std::uint16_t id, PkgHandler handler);
    // Frames the prototype at once and queues the frame, in any state. False (logged, nothing
    // queued) for a message that is not a registered prototype, lacks a required field or is
    // too long for a frame.
    static bool Send(const google::protobuf::Message& message);
    static void setInitEncryptData();

    static int GetState();
    // Connections made since load: each one counts at "Socket Connected". A reply comes on the
    // connection its request went out on; once a later one is made, it can no longer come.
    static std::uint64_t connectionsMade();
    // The number of the connection a frame queued now goes out on: the current one while
    // connected, else the next one made.
    static std::uint64_t carryingConnection();
    static void setNewIP(const std::string& ip, int port);
    static void Dispose();

    static void setVerbose(bool on);
    static bool verbose();

    // Starts (or restarts) the 5 s auth watchdog; the auth reply stops it.
    static void startAuthWatchdog();
    static void stopAuthWatchdog();
    static GameTimer::TimerPtr authWatchdog();

    static void setSocketFactory(SocketFactory factory);

    // For diagnostics and tests.
    static int retryCount();
    static void setRetryCount(int n);
    static int failedSendCount();
    static std::size_t queuedFrames();
    static std::size_t bufferedBytes();
    // Steps run since load.
    static std::uint64_t stepCount();
    static const std::string& serverIp();
    static int serverPort();
    // The two cipher states of the current connection (null before the first).
    static rc4::State* encryptState(int which);
};

// One step of the retry sequence: up to four attempts with the busy overlay, then the restart
// alert.
void askTryConnect();
// Allows exactly one more attempt (the alert's "alert_content" button).
void resetAskTryConnect();
