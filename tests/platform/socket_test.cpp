/*
 * Drives the non-blocking socket against a plain kernel socket on the loopback address in the same
 * process. Connecting, flushing and receiving make progress only when called, so the tests poll
 * them under a five-second limit instead of waiting on one call. The large-send test adds a reader
 * thread, because the main thread has to keep flushing while the other end drains.
 */
#include "platform/ByteBuffer.h"
#include "platform/Socket.h"
#include "support/TestEnv.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using platform::Socket;
using State = platform::Socket::State;

// A TCP socket on 127.0.0.1 with a port of the kernel's choice; listening or only bound.
class Peer {
public:
    // Port 0 lets the kernel pick a free port, and getsockname then reads back which one, so
    // parallel runs do not collide.
    explicit Peer(bool listening) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        // Without listen the port stays reserved by this socket while connections to it are
        // refused, which gives a dependable closed port.
        if (listening) ::listen(m_fd, 4);
    }
    ~Peer() {
        if (m_conn >= 0) ::close(m_conn);
        ::close(m_fd);
    }
    int port() const { return m_port; }
    // The accepted connection, with reads bounded to 5 s.
    int accept() {
        m_conn = ::accept(m_fd, nullptr, nullptr);
        // The limit makes a recv on a stalled connection return -1 after 5 s, so a reader thread
        // ends and can be joined.
        timeval tv{5, 0};
        setsockopt(m_conn, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        return m_conn;
    }
    void closeConnection() {
        ::close(m_conn);
        // Marks the connection as closed so that the destructor does not close the same descriptor
        // number again.
        m_conn = -1;
    }

private:
    int m_fd = -1;
    int m_conn = -1;
    int m_port = 0;
};

bool within5s(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last try after the deadline, so a condition that came true during the final sleep still
    // counts.
    return done();
}

// checkConnect is what moves the attempt forward; after 5 s without an outcome the returned state
// is still Connecting, and the caller's comparison fails.
State settle(Socket& s) {
    within5s([&] { return s.checkConnect() != State::Connecting; });
    return s.state();
}

class SocketTest : public testsupport::TestEnv {};

TEST_F(SocketTest, ConnectToAClosedPortFailsAndToAListenerSucceeds) {
    Peer closed(false);  // bound, not listening: the connection is refused
    Socket s;
    s.connect("127.0.0.1", closed.port());
    EXPECT_EQ(settle(s), State::Failed);
    EXPECT_FALSE(s.lastError().empty());
    EXPECT_TRUE(logged("failed"));
    EXPECT_FALSE(s.send("x").ok);

    Peer listener(true);
    // The same object connects again after its failure, so a failed state must not be final.
    ASSERT_TRUE(s.connect("127.0.0.1", listener.port()));
    EXPECT_EQ(settle(s), State::Connected);
    s.close();
    EXPECT_EQ(s.state(), State::Closed);
}

TEST_F(SocketTest, UnusableAddressesFailAtOnceWithALogLine) {
    struct Case { const char* host; int port; };
    const Case cases[] = {{"", 80}, {"127.0.0.1", 0}, {"127.0.0.1", 70000}, {"bad host", 80}};
    for (const Case& c : cases) {
        platform::Log::clear();
        Socket s;
        EXPECT_FALSE(s.connect(c.host, c.port)) << c.host << ":" << c.port;
        EXPECT_EQ(s.state(), State::Failed);
        EXPECT_TRUE(logged("Socket: connect to")) << c.host << ":" << c.port;
    }
}

TEST_F(SocketTest, LargeSendToASlowReaderKeepsEveryByteInOrder) {
    Peer listener(true);
    Socket s;
    s.connect("127.0.0.1", listener.port());
    ASSERT_EQ(settle(s), State::Connected);
    int peer = listener.accept();
    ASSERT_GE(peer, 0);

    // i * 7 alone repeats every 256 bytes, which would hide a loss of exactly 256; i / 251 shifts
    // the pattern, so byte 0 is 0 and byte 256 is 1.
    auto byteAt = [](std::size_t i) { return static_cast<char>((i * 7 + i / 251) & 0xFF); };
    std::size_t sent = 0;
    // Continues the pattern from the running total, so all chunks together form one stream checked
    // by position alone.
    auto chunk = [&](std::size_t n) {
        std::string c(n, '\0');
        for (std::size_t k = 0; k < n; ++k) c[k] = byteAt(sent + k);
        sent += n;
        return c;
    };

    // Nobody reads yet: fill the kernel until the socket has to keep bytes itself.
    while (s.pendingSend() == 0 && sent < (64u << 20)) {
        std::string c = chunk(65536 + 13);
        auto r = s.send(c);
        ASSERT_TRUE(r.ok) << r.error;
        // Bytes the kernel did not accept are kept by the socket and still count as taken, so the
        // caller never resends a remainder.
        ASSERT_EQ(r.taken, c.size());
    }
    ASSERT_GT(s.pendingSend(), 0u);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(s.send(chunk(1000 + i)).ok);  // queued behind the kept bytes

    std::atomic<std::size_t> received{0};
    std::atomic<bool> inOrder{true};
    std::thread reader([&] {
        char buf[65536];
        for (;;) {
            ssize_t n = ::recv(peer, buf, sizeof buf, 0);
            if (n <= 0) break;
            // The total grows only after this loop, so received + k is the stream position of
            // buf[k] throughout.
            for (ssize_t k = 0; k < n; ++k)
                if (buf[k] != byteAt(received + static_cast<std::size_t>(k))) inOrder = false;
            received += static_cast<std::size_t>(n);
        }
    });
    // Each flush can pass on only what the kernel has room for, so it is repeated while the reader
    // frees space.
    bool flushed = within5s([&] { return s.flush() && s.pendingSend() == 0; });
    // Must come before the join: the reader leaves its loop only when recv returns 0 or fails.
    s.close();  // the reader sees the end of the stream
    reader.join();
    EXPECT_TRUE(flushed);
    EXPECT_EQ(received.load(), sent);
    EXPECT_TRUE(inOrder.load());
}

TEST_F(SocketTest, ReceiveReadsWhatIsReadyAndReportsThePeerClosing) {
    Peer listener(true);
    Socket s;
    s.connect("127.0.0.1", listener.port());
    ASSERT_EQ(settle(s), State::Connected);
    int peer = listener.accept();

    platform::ByteBuffer in;
    auto r = s.receive(in);
    EXPECT_TRUE(r.ok);  // nothing ready is no error
    EXPECT_EQ(r.bytes, 0u);

    // The literal is split because "\x04ab" would be read as a single hex escape; the four bytes
    // 0, 0, 0, 4 are then read back big-endian as 4.
    ASSERT_EQ(::send(peer, "\x00\x00\x00\x04" "ab", 6, 0), 6);
    // TCP may deliver the six bytes in pieces, so receive appends to the same buffer until all are
    // there.
    ASSERT_TRUE(within5s([&] { return s.receive(in).ok && in.size() >= 6; }));
    EXPECT_EQ(in.readU32(), 4u);
    EXPECT_EQ(in.readBytes(2), std::string("ab"));

    listener.closeConnection();
    platform::Socket::ReceiveResult last;
    // Keeps the result that ended the polling, since the closed flag and error text are checked on
    // that very call.
    ASSERT_TRUE(within5s([&] { last = s.receive(in); return !last.ok; }));
    EXPECT_TRUE(last.closed);
    EXPECT_FALSE(last.error.empty());
}

}  // namespace
