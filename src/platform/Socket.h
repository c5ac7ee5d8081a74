#pragma once
// A non-blocking TCP connection to the game server. Nothing here waits: connect returns at
// once, readiness is asked with a zero wait, send keeps what the kernel did not take and writes
// it first on the next send or flush, and receive reads only what is ready.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class ByteBuffer;

class Socket {
public:
    enum class State { Closed, Connecting, Connected, Failed };

    struct SendResult {
        bool ok = false;
        std::size_t taken = 0;  // bytes of this call now owned by the socket (sent or kept)
        std::string error;      // empty when ok
    };

    struct ReceiveResult {
        bool ok = true;          // false on a real error or when the peer closed
        bool closed = false;     // the peer ended the connection
        std::size_t bytes = 0;   // bytes appended by this call
        std::string error;       // empty when ok
    };

    // Bytes kept for a slow peer before sends are refused; a refused send takes nothing, so the
    // stream never holds part of a frame.
    static constexpr std::size_t kMaxPending = 16u << 20;

    Socket();
    ~Socket();
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Starts a connection; closes any previous one. False (state Failed, with a log line) when
    // the address is unusable or the attempt fails at once. A host name is resolved off the
    // client thread; the state stays Connecting meanwhile.
    bool connect(const std::string& host, int port);

    // Zero-wait readiness of the connection attempt. A socket that reports an error (a refused
    // or unreachable peer) is Failed, never Connected.
    State checkConnect();
    // checkConnect() and, once connected, writes what earlier sends left behind.
    State poll();

    // Writes bytes kept from earlier sends, then as much of the new bytes as the kernel takes,
    // keeping the rest in order.
    SendResult send(std::string_view bytes);
    // Writes kept bytes only; false on a real error.
    bool flush();
    std::size_t pendingSend() const { return m_pending.size(); }

    // Appends every byte ready now. Stops without error when nothing more is ready.
    ReceiveResult receive(std::string& out);
    ReceiveResult receive(ByteBuffer& out);

    void close();
    State state() const { return m_state; }
    bool isOpen() const { return m_fd >= 0 || m_resolve != nullptr; }
    const std::string& lastError() const { return m_error; }

private:
    struct Resolve;
    bool startConnect(const void* addr, unsigned addrLen);
    void fail(const std::string& error);
    bool writePending();

    int m_fd = -1;
    State m_state = State::Closed;
    std::string m_error;
    std::string m_pending;
    std::string m_host;
    int m_port = 0;
    std::shared_ptr<Resolve> m_resolve;
};

}  // namespace platform
