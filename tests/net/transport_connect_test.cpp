/*
 * Drives Transport against a local peer and pins when a connection is opened, given up, retried or
 * closed, and what becomes of frames queued meanwhile. Tests advance the client with steps() or
 * seconds(), then compare Transport's state and counters with what the peer accepted and what
 * recorded() and the log hold. A switchable failing socket and a listener with a full queue supply
 * the faults. Socket factory and port must be set before the connection starts.
 */
#include "frame/IODefines.h"
#include "net/HeartBeat.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "net/Transport.h"
#include "support/GamePeer.h"

#include "auth.pb.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using testsupport::GamePeer;

class TransportConnectTest : public testsupport::NetEnv {};

// Wraps a real socket; while `failSends` is on, every send reports a socket error.
struct FaultySocket : PlatformTransportSocket {
    // Static because the factory hands new sockets to Transport and the test keeps no pointer to
    // them. One switch reaches the current socket and those made after a reconnect.
    static inline bool failSends = false;
    platform::Socket::SendResult send(std::string_view bytes) override {
        if (!failSends) return PlatformTransportSocket::send(bytes);
        // The base send is not called, so no byte reaches the peer while the connection itself
        // stays open.
        platform::Socket::SendResult r;
        r.error = "Broken pipe";
        return r;
    }
};

// A listener whose accept queue is already full: a further connect stays pending.
class FullListener {
public:
    FullListener() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0 from the zeroed struct, so the kernel picks a free one at bind;
        // getsockname then writes it into this address, which the filler's connect reuses.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        ::listen(m_fd, 0);
        // With a backlog of 0 Linux still holds one finished connection, and since nothing here
        // accepts, the filler occupies that place for the object's lifetime.
        m_filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ::connect(m_filler, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~FullListener() {
        ::close(m_filler);
        ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1, m_filler = -1, m_port = 0;
};

TEST_F(TransportConnectTest, RequestsQueuedBeforeTheConnectionFollowTheAuthLine) {
    startConnection();
    SocketSender::heartBeat();  // connecting
    // The argument true closes without a retry, so the client stays closed until Connect() below;
    // the heartbeat already queued must survive this.
    Transport::Close(true);
    SocketSender::getAutherData();  // closed
    Transport::Connect();
    Transport::Connect();  // already connecting: nothing
    steps(1);
    ASSERT_TRUE(peer().accept());  // the dropped first attempt, already in the accept queue
    ASSERT_TRUE(peer().accept());
    auto frames = peer().expectFrames(2);
    EXPECT_EQ(GamePeer::names(frames), (std::vector<std::string>{"DceHeartbeat", "DceUserData"}));
    // The auth line came first, whole, ahead of both frames.
    ASSERT_TRUE(peer().authText());
    // Two accepts are expected in total; a third would mean the repeated Connect() opened a socket
    // of its own.
    EXPECT_FALSE(peer().accept(0.2));
    EXPECT_EQ(Transport::queuedFrames(), 0u);
}

TEST_F(TransportConnectTest, FailedSendsCloseOnTheFifthInARowAndLoseNoFrame) {
    Transport::setSocketFactory([] { return std::make_unique<FaultySocket>(); });
    connectClient();
    peer().takeFrames();
    FaultySocket::failSends = true;
    SocketSender::getAutherData();
    steps(3);
    EXPECT_EQ(Transport::failedSendCount(), 3);
    // A decoded inbound frame starts the count again (it is read after this step's write).
    DseHeartbeat hb;
    hb.set_time(1);
    peer().send(hb);
    // The write in this step fails first, making 4, and the inbound frame then sets the count to
    // 0. Four more failures reach 4 with the connection kept, and the next one, the fifth in a
    // row, closes it.
    steps(1);
    EXPECT_EQ(Transport::failedSendCount(), 0);
    steps(4);
    EXPECT_EQ(Transport::failedSendCount(), 4);
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
    steps(1);
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CONNECTING);
    EXPECT_EQ(Transport::retryCount(), 1);

    // The frame that never went out is written after the next made connection.
    FaultySocket::failSends = false;
    steps(1);
    ASSERT_TRUE(peer().accept());
    EXPECT_EQ(GamePeer::names(peer().expectFrames(1)), std::vector<std::string>{"DceUserData"});
    EXPECT_EQ(Transport::failedSendCount(), 0);
}

TEST_F(TransportConnectTest, APendingConnectIsGivenUpOnlyPastFiveWholeSeconds) {
    FullListener full;
    IODefines::values().server_port = full.port();
    startConnection();
    // Whole seconds are compared: a difference of exactly 5 still waits, and the attempt has been
    // dropped once the difference is 6.
    const std::int64_t start = clock().wallSeconds();
    while (clock().wallSeconds() - start < 5) steps(1);
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CONNECTING);
    EXPECT_FALSE(logged("time more than 5s"));
    while (clock().wallSeconds() - start < 6) steps(1);
    EXPECT_TRUE(logged("time more than 5s, reconnect again..."));
    EXPECT_EQ(Transport::retryCount(), 1);
    EXPECT_EQ(recorded().overlayShows, 1);
}

TEST_F(TransportConnectTest, NothingListeningGivesFourRetriesThenTheAlertAndOneMoreTryOnRequest) {
    peer().stopListening();
    startConnection();
    steps(10);
    EXPECT_EQ(platform::Log::count("connect to ip: 127.0.0.1"), 5);  // the first attempt and four retries
    EXPECT_EQ(recorded().overlayShows, 4);
    EXPECT_EQ(recorded().overlayHides, 1);
    EXPECT_EQ(recorded().restartAlerts, 1);
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CLOSED);

    resetAskTryConnect();  // the alert's "alert_content"
    // One further attempt takes the log count from 5 to 6 and its failure raises the alert again,
    // so the request does not grant four new retries.
    steps(5);
    EXPECT_EQ(platform::Log::count("connect to ip: 127.0.0.1"), 6);
    EXPECT_EQ(recorded().restartAlerts, 2);
}

TEST_F(TransportConnectTest, AMadeConnectionSetsTheRetryCountBack) {
    startConnection();
    steps(1);
    ASSERT_TRUE(peer().accept());
    peer().closeConnection();
    steps(1);
    EXPECT_TRUE(logged("socket receiving error: "));
    // The loss counts as retry 1; the next step completes the new connection and brings the count
    // back to 0.
    EXPECT_EQ(Transport::retryCount(), 1);
    steps(1);
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
    EXPECT_EQ(Transport::retryCount(), 0);
    EXPECT_TRUE(peer().accept());
}

TEST_F(TransportConnectTest, CloseRetriesUnlessToldNot) {
    connectAndAuth();
    ASSERT_TRUE(GameTimer::isRunning(HeartBeat::timer()));
    Transport::Close(true);
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CLOSED);
    EXPECT_FALSE(GameTimer::isRunning(HeartBeat::timer()));
    EXPECT_EQ(recorded().overlayShows, 0);

    platform::Log::clear();
    Transport::Close();  // already closed: logged, still runs the retry step
    EXPECT_TRUE(logged("Socket already Closed...."));
    EXPECT_TRUE(logged("stopHeartBeat"));
    EXPECT_EQ(Transport::GetState(), Transport::STATE_CONNECTING);
    EXPECT_EQ(recorded().overlayShows, 1);
}

TEST_F(TransportConnectTest, TheWatchdogReconnectsWhileNoAuthReplyComes) {
    connectClient();
    // Taken after connecting, so the later comparison shows whether the watchdog's reconnect added
    // an overlay.
    const int shows = recorded().overlayShows;
    seconds(6);
    EXPECT_TRUE(peer().accept());
    steps(1);
    EXPECT_TRUE(peer().waitFor([&] { return peer().authText().has_value(); }));
    EXPECT_EQ(peer().acceptedCount(), 2);
    EXPECT_EQ(Transport::retryCount(), 0);  // around Close: no retry counted, no overlay
    EXPECT_EQ(recorded().overlayShows, shows);
    // The auth reply stops it for good.
    sendAuth(true);
    seconds(12);
    EXPECT_FALSE(peer().accept(0.2));
}

}  // namespace
