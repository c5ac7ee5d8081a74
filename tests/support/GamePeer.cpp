/*
 * Plays the server's end of the game connection over a real loopback socket and drives the client
 * against it. GamePeer collects the received bytes in one buffer, which parse cuts into the
 * gateway text, the auth text and then frames; nothing is read unless a caller pumps. NetEnv
 * points the client at the peer's port, records the client's callbacks, and advances it by running
 * frames. Both sides share the test's thread, so connecting alternates client steps with peer
 * calls.
 */
#include "support/GamePeer.h"

#include "frame/IODefines.h"
#include "frame/MainSystem.h"
#include "net/BasicWatcher.h"
#include "net/GameConnection.h"
#include "net/HeartBeat.h"
#include "net/NetServices.h"
#include "net/ProtocolMgr.h"
#include "net/Transport.h"
#include "net/Wire.h"
#include "platform/Platform.h"
#include "support/FrameEnv.h"

#include "auth.pb.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace testsupport {

namespace {

// The condition is tested before the clock, so even a wait of zero seconds checks it once.
bool until(const std::function<bool()>& cond, double waitSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(waitSeconds);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

// Returns 0 for a name that the protocol table doesn't hold.
std::uint16_t typeIdOf(std::string_view messageName) {
    for (const auto& t : ProtocolMgr::types())
        if (messageName == t.name) return t.id;
    return 0;
}

std::string GamePeer::Frame::name() const {
    for (const auto& t : ProtocolMgr::types())
        if (t.id == type) return t.name;
    return "?";
}

GamePeer::GamePeer() {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below for the client's
    // settings.
    a.sin_port = 0;
    ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    ::listen(m_listen, 8);
}

GamePeer::~GamePeer() {
    if (m_conn >= 0) ::close(m_conn);
    if (m_listen >= 0) ::close(m_listen);
}

bool GamePeer::accept(double waitSeconds) {
    if (m_listen < 0) return false;
    int fd = -1;
    // The listening socket doesn't block, so accept4 is repeated until a client arrives or the
    // time is up. On a timeout the previous connection and its data stay as they were.
    until([&] {
        fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        return fd >= 0;
    }, waitSeconds);
    if (fd < 0) return false;
    if (m_conn >= 0) ::close(m_conn);
    // Frames go out at once: a test does not wait for delayed acknowledgements.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_conn = fd;
    ++m_accepted;
    m_clientClosed = false;
    // A new connection starts its stream from the beginning, so leftovers of the old one must not
    // reach parse.
    m_raw.clear();
    m_pos = 0;
    m_gateway.reset();
    m_auth.reset();
    m_authLength = 0;
    m_frames.clear();
    return true;
}

// Reads all that has arrived without blocking. Bytes received ahead of the client's close are
// still parsed, so the last frames are kept even when the result is false.
bool GamePeer::pump() {
    if (m_conn < 0) return false;
    char buf[65536];
    for (;;) {
        ssize_t n = ::recv(m_conn, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            m_raw.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) m_clientClosed = true;
        break;
    }
    parse();
    return !m_clientClosed;
}

bool GamePeer::waitFor(const std::function<bool()>& cond, double waitSeconds) {
    // Pumping before each check lets the condition see the newest parsed data.
    return until([&] {
        pump();
        return cond();
    }, waitSeconds);
}

// Resumable: each stage returns while its bytes are incomplete and leaves m_pos at its start, so
// the next pump tries again with more data. The order is fixed, as frames can be told apart only
// after both opening texts are consumed.
void GamePeer::parse() {
    if (!m_gateway) {
        const std::size_t end = m_raw.find(Wire::kGatewayEnd, m_pos);
        if (end == std::string::npos) return;
        m_gateway = m_raw.substr(m_pos, end + Wire::kGatewayEnd.size() - m_pos);
        m_pos = end + Wire::kGatewayEnd.size();
    }
    if (!m_auth) {
        if (m_raw.size() - m_pos < 2) return;
        const std::uint16_t n = Wire::getU16(m_raw.data() + m_pos);
        // The two length bytes don't count themselves: a length of 5 needs 7 bytes in the buffer.
        if (m_raw.size() - m_pos < 2u + n) return;
        m_authLength = n;
        m_auth = m_raw.substr(m_pos + 2, n);
        m_pos += 2u + n;
    }
    while (m_raw.size() - m_pos >= Wire::kHeaderSize) {
        const Wire::ClientHeader h = Wire::readClientHeader(m_raw.data() + m_pos);
        // The header's length also leaves out its own two bytes, so a length of 10 takes 12 bytes
        // of the stream.
        const std::size_t whole = 2u + h.length;
        if (m_raw.size() - m_pos < whole) return;
        Frame f;
        f.length = h.length;
        f.type = h.type;
        f.constant = h.constant;
        f.body = m_raw.substr(m_pos + Wire::kHeaderSize, h.bodySize());
        m_frames.push_back(std::move(f));
        m_pos += whole;
    }
}

std::vector<GamePeer::Frame> GamePeer::takeFrames() {
    pump();
    std::vector<Frame> out;
    // The swap empties the member, so each frame is handed out once.
    out.swap(m_frames);
    return out;
}

// The result can hold fewer than n frames after a timeout, or more if others had arrived too.
std::vector<GamePeer::Frame> GamePeer::expectFrames(std::size_t n, double waitSeconds) {
    waitFor([&] { return m_frames.size() >= n; }, waitSeconds);
    return takeFrames();
}

std::vector<std::string> GamePeer::names(const std::vector<Frame>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames) out.push_back(f.name());
    return out;
}

void GamePeer::send(const google::protobuf::Message& message, std::uint16_t index) {
    // As a server may: what the message holds, required fields or not.
    sendRaw(Wire::serverFrame(typeIdOf(message.GetDescriptor()->name()), message.SerializePartialAsString(), index));
}

void GamePeer::sendRaw(std::string_view bytes) {
    if (m_conn < 0) return;
    std::size_t off = 0;
    until([&] {
        ssize_t n = ::send(m_conn, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL | MSG_DONTWAIT);
        // A send may take only part of the bytes; the offset makes the next try continue from
        // there.
        if (n > 0) off += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return true;
        return off == bytes.size();
    }, 2.0);
}

void GamePeer::closeConnection(bool reset) {
    if (m_conn < 0) return;
    if (reset) {
        // Lingering for zero seconds makes close drop the connection with a reset instead of the
        // normal ending.
        linger l{1, 0};
        setsockopt(m_conn, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    }
    ::close(m_conn);
    // Frames already parsed stay available to takeFrames after this.
    m_conn = -1;
}

// An accepted connection stays open; only further calls to accept fail, and they do so at once.
void GamePeer::stopListening() {
    if (m_listen >= 0) ::close(m_listen);
    m_listen = -1;
}

// --- NetEnv ----------------------------------------------------------------------------------

namespace {

// Run both before and after each test, so that neither inherits connection state from the other.
void loadConnectionModules() {
    loadFrameModules();
    IODefines::load();
    NetServices::load();
    Transport::load();
    HeartBeat::load();
    BasicWatcher::resetRows();
    BasicWatcher::load();
    MainSystem::resetRows();
    MainSystem::load();
    GameConnection::load();
    ProtocolMgr::load();
    platform::Platform::load();
}

}  // namespace

void NetEnv::SetUp() {
    TestEnv::SetUp();
    loadConnectionModules();
    m_peer = std::make_unique<GamePeer>();
    m_recorded = Recorded{};
    playerServerTime = 0;
    playerZone = 0;
    playerDataDay = 0;
    IODefines::Values& io = IODefines::values();
    io.server_ip = "127.0.0.1";
    // The port is known only once the peer exists, so the peer is created first.
    io.server_port = m_peer->port();
    io.uid = "10001";
    io.secret = "peer-secret-1";

    NetServices::Services& sv = NetServices::services();
    sv.loadingShow = [this] { ++m_recorded.overlayShows; };
    sv.loadingHide = [this] { ++m_recorded.overlayHides; };
    sv.alertRestart = [this] { ++m_recorded.restartAlerts; };
    sv.alertOK = [this](const std::string& text, std::function<void()> onOk) {
        m_recorded.okAlerts.push_back(text);
        m_recorded.okActions.push_back(std::move(onOk));
    };
    sv.restart = [this] { ++m_recorded.restarts; };
    // The player's clock: the connection's own tests run without the player model.
    NetServices::PlayerClock& clock = NetServices::playerClock();
    clock.setTimeZone = [this](int z) {
        m_recorded.zones.push_back(z);
        playerZone = z;
    };
    clock.setServerTime = [this](std::int64_t t) {
        m_recorded.serverTimes.push_back(t);
        playerServerTime = t;
    };
    clock.getServerTime = [this] { return playerServerTime; };
    clock.getTimeZone = [this] { return playerZone; };
    clock.getDataDay = [this] { return playerDataDay; };
}

void NetEnv::TearDown() {
    // These callbacks capture the fixture, so they are dropped before it goes away.
    NetServices::playerClock() = NetServices::PlayerClock{};
    loadConnectionModules();
    m_peer.reset();
    TestEnv::TearDown();
}

void NetEnv::steps(int n) {
    // The target is counted in transport steps, not frames. The guard ends the loop when no steps
    // happen: for n = 1 it runs at most 8 frames.
    const std::uint64_t until = Transport::stepCount() + static_cast<std::uint64_t>(n);
    // Without a started connection nothing steps: let the same time pass.
    for (int guard = 0; guard < 4 * n + 4 && Transport::stepCount() < until; ++guard) frames(1);
}

void NetEnv::startConnection() { ASSERT_TRUE(GameConnection::start()); }

// The first step lets the client begin connecting, the peer then accepts, and the second step lets
// the client go on to send its opening texts. The state is checked only after the auth text has
// arrived.
void NetEnv::connectClient() {
    startConnection();
    steps(1);
    ASSERT_TRUE(m_peer->accept());
    steps(1);
    ASSERT_TRUE(m_peer->waitFor([&] { return m_peer->authText().has_value(); }));
    ASSERT_EQ(Transport::GetState(), Transport::STATE_CONNECTED);
}

void NetEnv::sendAuth(bool pass, int type, int leftMin, int time, int zone) {
    DseAuthState a;
    a.set_pass(pass);
    a.set_type(type);
    a.set_leftmin(leftMin);
    a.set_time(time);
    a.set_zone(zone);
    m_peer->send(a);
    // Gives the client a step in which to handle the reply.
    steps(1);
}

std::vector<GamePeer::Frame> NetEnv::connectAndAuth() {
    connectClient();
    // Discards frames sent ahead of the auth reply, so the result holds just what follows.
    m_peer->takeFrames();
    sendAuth(true);
    steps(1);
    return m_peer->expectFrames(3);
}

}  // namespace testsupport
