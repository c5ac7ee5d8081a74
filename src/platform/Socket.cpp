/*
 * Runs one TCP connection without making its caller wait. A literal address is tried at once, a
 * name goes to a detached lookup thread, and repeated checkConnect or poll calls then carry the
 * state from Connecting to Connected or Failed. Bytes move only while Connected, and the unsent
 * tail in m_pending goes out ahead of newer bytes. An error while sending or receiving is reported
 * through the result and m_error but leaves the state Connected, so ending the connection is up to
 * the caller.
 */
#include "platform/Socket.h"

#include "platform/ByteBuffer.h"
#include "platform/Log.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

std::string errnoText(int err) { return std::strerror(err); }

// Reads stop after this many bytes in one call so that a peer that never pauses cannot hold
// the frame; the rest is read on the next call.
constexpr std::size_t kMaxReadPerCall = 16u << 20;

}  // namespace

// A name lookup running off the client thread. The thread holds its own reference, so closing
// the socket never waits for it.
struct Socket::Resolve {
    // Guards the fields below: the lookup thread fills them and checkConnect copies them out, both
    // under this lock.
    std::mutex mutex;
    bool done = false;
    std::string error;
    sockaddr_storage addr{};
    socklen_t addrLen = 0;
};

Socket::Socket() = default;

Socket::~Socket() { close(); }

// The default member values are already in place, so the close() inside the assignment finds no
// descriptor to close.
Socket::Socket(Socket&& other) noexcept { *this = std::move(other); }

Socket& Socket::operator=(Socket&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_state = other.m_state;
        m_error = std::move(other.m_error);
        m_pending = std::move(other.m_pending);
        m_host = std::move(other.m_host);
        m_port = other.m_port;
        // A lookup still running moves along, since its thread knows only the shared Resolve and
        // not the Socket.
        m_resolve = std::move(other.m_resolve);
        // Without this the source's destructor would close the descriptor now owned here.
        other.m_fd = -1;
        other.m_state = State::Closed;
        other.m_pending.clear();
    }
    return *this;
}

bool Socket::connect(const std::string& host, int port) {
    close();
    // Set before the checks below because fail() logs both.
    m_host = host;
    m_port = port;
    m_error.clear();
    if (host.empty() || host.find_first_of(" \t\r\n") != std::string::npos) {
        fail("bad host name");
        return false;
    }
    if (port <= 0 || port > 65535) {
        fail("bad port");
        return false;
    }

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* res = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &res) == 0 && res) {
        bool ok = startConnect(res->ai_addr, static_cast<unsigned>(res->ai_addrlen));
        freeaddrinfo(res);
        return ok;
    }

    // A name: look it up on a thread of its own, the state stays Connecting until it answers.
    auto resolve = std::make_shared<Resolve>();
    // A later close() or connect() drops only this reference; the old thread then finishes into an
    // object that nobody reads.
    m_resolve = resolve;
    m_state = State::Connecting;
    std::thread([resolve, host, service] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo* res = nullptr;
        int rc = getaddrinfo(host.c_str(), service.c_str(), &hints, &res);
        // Locked only after the lookup has returned, so checkConnect is not held up while it runs.
        std::lock_guard<std::mutex> lock(resolve->mutex);
        if (rc == 0 && res) {
            std::memcpy(&resolve->addr, res->ai_addr, res->ai_addrlen);
            resolve->addrLen = static_cast<socklen_t>(res->ai_addrlen);
        } else {
            resolve->error = rc == 0 ? std::string("no address") : std::string(gai_strerror(rc));
        }
        if (res) freeaddrinfo(res);
        resolve->done = true;
    }).detach();
    return true;
}

bool Socket::startConnect(const void* addr, unsigned addrLen) {
    auto sa = static_cast<const sockaddr*>(addr);
    m_fd = ::socket(sa->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        fail(errnoText(errno));
        return false;
    }
    int one = 1;
    // Lets small messages leave at once instead of waiting for earlier data to be acknowledged.
    // The connection works without it, so the result is not checked.
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_state = State::Connecting;
    int rc;
    do {
        rc = ::connect(m_fd, sa, static_cast<socklen_t>(addrLen));
    } while (rc < 0 && errno == EINTR);
    // EINPROGRESS is the normal answer of a non-blocking connect: the attempt goes on in the
    // kernel.
    if (rc < 0 && errno != EINPROGRESS) {
        fail(errnoText(errno));
        return false;
    }
    // Even an immediate success is confirmed by checkConnect, the one place that says Connected.
    return true;
}

void Socket::fail(const std::string& error) {
    m_error = error;
    Log::writef("Socket: connect to {}:{} failed: {}", m_host, m_port, error);
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_resolve.reset();
    m_pending.clear();
    m_state = State::Failed;
}

Socket::State Socket::checkConnect() {
    if (m_state != State::Connecting) return m_state;

    if (m_resolve) {
        sockaddr_storage addr{};
        socklen_t len = 0;
        std::string error;
        {
            std::lock_guard<std::mutex> lock(m_resolve->mutex);
            if (!m_resolve->done) return m_state;
            error = m_resolve->error;
            addr = m_resolve->addr;
            len = m_resolve->addrLen;
        }
        // Done after the lock is released: this may drop the last reference, and a mutex must not
        // be destroyed while held.
        m_resolve.reset();
        if (!error.empty()) {
            fail(error);
            return m_state;
        }
        if (!startConnect(&addr, len)) return m_state;
    }

    pollfd p{m_fd, POLLOUT, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, 0);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        fail(errnoText(errno));
        return m_state;
    }
    if (rc == 0 || p.revents == 0) return m_state;

    // Writable also means "the attempt ended": the socket's own error says how.
    int err = 0;
    // For a refused peer, poll reports the socket ready and SO_ERROR yields ECONNREFUSED, which
    // leads to Failed.
    socklen_t len = sizeof err;
    if (getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0) err = errno;
    if (err != 0) {
        fail(errnoText(err));
    } else if (!(p.revents & POLLOUT)) {
        fail("connection failed");
    } else {
        m_state = State::Connected;
    }
    return m_state;
}

Socket::State Socket::poll() {
    State s = checkConnect();
    if (s == State::Connected && !m_pending.empty()) writePending();
    return m_state;
}

// Writes kept bytes; true unless the kernel reported a real error.
bool Socket::writePending() {
    while (!m_pending.empty()) {
        ssize_t n = ::send(m_fd, m_pending.data(), m_pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            // Drops only what the kernel took: of 10 bytes with 4 sent, the other 6 move to the
            // front for the next round.
            m_pending.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // A full kernel buffer is no error; the rest waits for a later poll, flush or send.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        m_error = n < 0 ? errnoText(errno) : std::string("send wrote nothing");
        Log::writef("Socket: send failed: {}", m_error);
        return false;
    }
    return true;
}

bool Socket::flush() {
    if (m_state != State::Connected || m_fd < 0) return m_pending.empty();
    return writePending();
}

Socket::SendResult Socket::send(std::string_view bytes) {
    SendResult r;
    if (m_state != State::Connected || m_fd < 0) {
        r.error = "not connected";
        Log::write("Socket: send while not connected");
        return r;
    }
    if (!writePending()) {
        r.error = m_error;
        return r;
    }
    // Checked before any new byte is offered to the kernel. With 16777000 bytes waiting, 216 more
    // just fit the 16777216 limit and 300 are refused whole. A single call above the limit is
    // refused even when nothing waits.
    if (m_pending.size() + bytes.size() > kMaxPending) {
        r.error = "send buffer full";
        Log::writef("Socket: send refused, {} bytes already waiting", m_pending.size());
        return r;
    }
    std::size_t off = 0;
    // Bytes go straight to the kernel only when nothing older waits, so order is kept.
    while (m_pending.empty() && off < bytes.size()) {
        ssize_t n = ::send(m_fd, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            off += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        m_error = n < 0 ? errnoText(errno) : std::string("send wrote nothing");
        Log::writef("Socket: send failed: {}", m_error);
        r.error = m_error;
        // Part of the message may already be with the kernel, so resending all of it would repeat
        // those bytes.
        r.taken = off;
        return r;
    }
    // If the kernel takes 600 of 1000 bytes and then fills up, the last 400 are kept and taken is
    // still 1000.
    m_pending.append(bytes.substr(off));
    r.ok = true;
    r.taken = bytes.size();
    return r;
}

Socket::ReceiveResult Socket::receive(std::string& out) {
    ReceiveResult r;
    if (m_state != State::Connected || m_fd < 0) {
        r.ok = false;
        r.error = "not connected";
        return r;
    }
    char buf[65536];
    // Tested between reads, so one call can pass the cap by up to 65535 bytes.
    while (r.bytes < kMaxReadPerCall) {
        ssize_t n = ::recv(m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            out.append(buf, static_cast<std::size_t>(n));
            r.bytes += static_cast<std::size_t>(n);
            continue;
        }
        // Bytes read earlier in this call stay in out, so r.bytes matters even when ok is false.
        if (n == 0) {
            r.ok = false;
            r.closed = true;
            r.error = "connection closed by peer";
            break;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        r.ok = false;
        r.error = errnoText(errno);
        break;
    }
    if (!r.ok) m_error = r.error;
    return r;
}

Socket::ReceiveResult Socket::receive(ByteBuffer& out) {
    std::string bytes;
    ReceiveResult r = receive(bytes);
    out.append(bytes);
    return r;
}

// Can be called repeatedly. m_error is kept, so lastError() still answers afterwards; connect()
// clears it.
void Socket::close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    m_resolve.reset();
    m_pending.clear();
    m_state = State::Closed;
}

}  // namespace platform
