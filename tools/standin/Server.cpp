/*
 * Runs a small TCP server on the loopback interface, driven by repeated calls of poll() on one
 * thread of control. Each round accepts clients, runs due timers, reads and answers each
 * connection, saves changed state and drops closed connections. Incoming bytes pass through
 * readFrom to authenticate or handle, which finds the reply by request type; Connection::send
 * queues the answer in m_out for flush to write. Replies and timers mark the round as served, and
 * that mark is what makes keepChanges look for something to save.
 */
#include "Server.h"

#include "KeptCredentials.h"
#include "platform/Clock.h"

#include "net/PacketIds.h"
#include "net/ProtocolMgr.h"
#include "net/Wire.h"
#include "platform/Log.h"

#include "auth.pb.h"

#include <fmt/format.h>

#include <cmath>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

namespace standin {

namespace {

using platform::Log::write;

std::string randomHex(std::size_t bytes) {
    std::random_device rd;
    std::string out;
    for (std::size_t i = 0; i < bytes; ++i) out += fmt::format("{:02x}", rd() & 0xFF);
    return out;
}

std::string randomDigits(std::size_t n) {
    std::random_device rd;
    std::string out;
    // The first digit is 1 to 9, so the number has no leading zero and keeps its length when read
    // as an integer.
    out.push_back(static_cast<char>('1' + rd() % 9));
    while (out.size() < n) out.push_back(static_cast<char>('0' + rd() % 10));
    return out;
}

// Finds the packet id by the message's class name in the protocol table; 0 when the table has no
// such name.
std::uint16_t typeOf(const google::protobuf::Message& m) {
    const std::string& name = m.GetDescriptor()->name();
    for (const auto& t : ProtocolMgr::types())
        if (name == t.name) return t.id;
    return 0;
}

const char* nameOf(std::uint16_t type) {
    for (const auto& t : ProtocolMgr::types())
        if (t.id == type) return t.name;
    return "unknown";
}

// Different lengths or bytes take the same time to refuse.
bool sameSecret(const std::string& a, const std::string& b) {
    unsigned char diff = a.size() == b.size() ? 0 : 1;
    // The index into b wraps round, so a longer a stays within b; the divisor 1 avoids a modulo by
    // zero when b is empty.
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i % (b.size() ? b.size() : 1)]);
    // Two empty texts would leave diff at 0, so an empty b is refused here.
    return diff == 0 && !b.empty();
}

}  // namespace

// Only queues the frame; flush writes it later. The watches run at once, before the bytes leave,
// and may queue messages of their own behind this one.
void Connection::send(const google::protobuf::Message& message) {
    const std::uint16_t type = typeOf(message);
    m_out += Wire::serverFrame(type, message.SerializePartialAsString());
    platform::Log::writef("standin: -> {}", message.GetDescriptor()->name());
    if (m_server) m_server->notify(*this, type, message);
}

// Only marks the connection. poll() closes and removes it at the end of the round, so a reply may
// call this while the list of connections is being walked.
void Connection::close() { m_closing = true; }

Server::Server(Scenario scenario) : m_scenario(std::move(scenario)), m_clockStart(platform::clock().monotonicSeconds()) {
    ProtocolMgr::InitPkgMap(m_registry);
    m_uid = randomDigits(8);
    m_secret = randomHex(16);
}

void Server::useCredentials(const std::string& uid, const std::string& secret) {
    // The pair is taken whole or not at all: with either half empty the generated uid and secret
    // stay.
    if (uid.empty() || secret.empty()) return;
    m_uid = uid;
    m_secret = secret;
}

Server::~Server() {
    for (auto& c : m_conns)
        if (c->m_fd >= 0) ::close(c->m_fd);
    if (m_listen >= 0) ::close(m_listen);
}

bool Server::listen(int port) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never any other interface
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (port < 0 || port > 65535 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(m_listen, 16) != 0) {
        platform::Log::writef("standin: cannot listen on 127.0.0.1:{}: {}", port, std::strerror(errno));
        ::close(m_listen);
        m_listen = -1;
        return false;
    }
    // Port 0 lets the system choose a free port, so the real number is read back from the socket.
    socklen_t len = sizeof a;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    platform::Log::writef("standin: listening on 127.0.0.1:{}", m_port);
    return true;
}

void Server::on(std::uint16_t requestType, Reply reply) { m_replies[requestType] = std::move(reply); }

void Server::keep(const std::string& section, Keeper keeper) { m_keepers[section] = std::move(keeper); }

nlohmann::json Server::keptSections() {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [section, keeper] : m_keepers) {
        try {
            // The keeper runs before its key is made, so one that throws leaves its section out
            // and the others still go in.
            out[section] = keeper();
        } catch (const std::exception& e) {
            platform::Log::writef("standin: cannot keep {}: {}", section, e.what());
        }
    }
    return out;
}

void Server::onKeptChange(KeptChange save) { m_keptChange = std::move(save); }

// Calls the keepers only after a round that ran a reply or a timer, and saves only when the result
// differs from the last one saved. Idle polls therefore cost nothing here.
void Server::keepChanges() {
    if (!m_keptChange || !m_served) return;
    m_served = false;
    nlohmann::json now = keptSections();
    if (now == m_lastKept) return;
    m_lastKept = std::move(now);
    m_keptChange(m_lastKept);
}

void Server::keepNow() {
    // Saves without comparing, but only once keepChanges has made a first save; until then
    // m_lastKept is null and there is nothing to renew.
    if (!m_keptChange || m_lastKept.is_null()) return;
    m_lastKept = keptSections();
    m_keptChange(m_lastKept);
}

// Watches of one type add up and run in the order they were added, unlike replies, where the last
// one replaces the others.
void Server::watch(std::uint16_t serverType, Watch w) { m_watches[serverType].push_back(std::move(w)); }

void Server::notify(Connection& c, std::uint16_t type, const google::protobuf::Message& sent) {
    auto it = m_watches.find(type);
    if (it == m_watches.end()) return;
    // A watch that sends a message comes back through notify before the next watch runs, so one
    // that sends its own type again needs a condition to end the recursion.
    for (const Watch& w : it->second) w(c, sent);
}

// Returns a copy, so a family can fetch the present reply, wrap it in its own and register that
// under the same type.
Server::Reply Server::reply(std::uint16_t requestType) const {
    auto it = m_replies.find(requestType);
    return it == m_replies.end() ? Reply{} : it->second;
}

google::protobuf::Message* Server::message(std::uint16_t type) {
    google::protobuf::Message* m = m_registry.GetPkg(type);
    // The message stays the registry's; clearing it keeps fields of an earlier use out of the new
    // one.
    if (m) m->Clear();
    return m;
}

std::int64_t Server::now() const {
    // A followed clock goes before the scenario's time, and that before the system clock. Both
    // readings are floored before they are subtracted: with at 1000, boundary 0.25 and since 10.0,
    // a reading of 11.3 gives 1000 + 11 - 9 = 1002.
    if (m_follow) {
        const auto seconds = [this](double t) { return static_cast<std::int64_t>(std::floor(t - m_follow->boundary)); };
        return m_follow->at + seconds(platform::clock().monotonicSeconds()) - seconds(m_follow->since);
    }
    if (m_scenario.time > 0) return m_scenario.time + runningFor();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Server::followClock(std::int64_t at, double tickPhase) {
    // Half a frame before the client's tick: a reply never tells of a second it has not ticked.
    m_follow = Follow{at, platform::clock().monotonicSeconds(), tickPhase - 1.0 / 60};
}

std::int64_t Server::runningFor() const {
    if (!m_scenario.clockRuns) return 0;
    // Whole seconds change half a frame before each whole second of the device's clock, so that a
    // client ticking on those seconds never hears of a second it has not ticked yet.
    const auto seconds = [](double t) { return static_cast<std::int64_t>(std::floor(t - 1.0 / 60)); };
    return seconds(platform::clock().monotonicSeconds()) - seconds(m_clockStart);
}

namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The first run comes one full period after this call, not at once.
void Server::every(double seconds, Tick tick) {
    if (seconds <= 0 || !tick) return;
    m_timers.push_back({seconds, steadySeconds() + seconds, std::move(tick)});
}

void Server::sendToAll(const google::protobuf::Message& message) {
    for (auto& c : m_conns)
        if (c->m_authed && !c->m_closing) c->send(message);
}

void Server::poll(int timeoutMs) {
    std::vector<pollfd> fds;
    fds.push_back({m_listen, POLLIN, 0});
    // Write readiness is asked for only while output waits; an idle socket is nearly always
    // writable and would make each poll return at once.
    for (auto& c : m_conns) fds.push_back({c->m_fd, static_cast<short>(POLLIN | (c->m_out.empty() ? 0 : POLLOUT)), 0});
    if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) return;

    for (;;) {
        int fd = m_listen >= 0 ? ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC) : -1;
        if (fd < 0) break;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        auto c = std::make_unique<Connection>();
        c->m_server = this;
        c->m_fd = fd;
        m_conns.push_back(std::move(c));
        write("standin: client connected");
    }
    const double t = steadySeconds();
    // Goes by index and copies the tick, because a tick may call every() and so move the elements
    // of m_timers.
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        if (t < m_timers[i].due) continue;
        // The next run counts from now, so missed periods are not made up: period 5, due at 100
        // and polled at 112 runs once, then at 117.
        m_timers[i].due = t + m_timers[i].period;
        const Tick tick = m_timers[i].tick;
        m_served = true;
        try {
            tick(*this);
        } catch (const std::exception& e) {
            platform::Log::writef("standin: timer failed: {}", e.what());
        }
    }
    for (auto& c : m_conns) {
        readFrom(*c);
        flush(*c);
    }
    // After timers and replies, so that all the changes of a round go into one save.
    keepChanges();
    std::erase_if(m_conns, [](const std::unique_ptr<Connection>& c) {
        if (c->m_fd >= 0 && !c->m_closing) return false;
        if (c->m_fd >= 0) ::close(c->m_fd);
        write("standin: client gone");
        return true;
    });
}

void Server::readFrom(Connection& c) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::recv(c.m_fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            c.m_in.append(buf, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) c.m_closing = true;
        break;
    }
    // A connection passes three stages in order: the gateway text, one auth line, then request
    // frames. An incomplete piece ends the loop and waits in m_in for more bytes.
    std::size_t pos = 0;
    while (!c.m_closing) {
        if (!c.m_gateway) {
            const std::size_t end = c.m_in.find(Wire::kGatewayEnd, pos);
            if (end == std::string::npos) {
                if (c.m_in.size() > 4096) c.m_closing = true;  // not our client
                break;
            }
            c.m_gateway = true;
            pos = end + Wire::kGatewayEnd.size();
            continue;
        }
        if (!c.m_auth) {
            if (c.m_in.size() - pos < 2) break;
            const std::uint16_t n = Wire::getU16(c.m_in.data() + pos);
            if (c.m_in.size() - pos < 2u + n) break;
            c.m_auth = true;
            authenticate(c, c.m_in.substr(pos + 2, n));
            pos += 2u + n;
            continue;
        }
        if (c.m_in.size() - pos < Wire::kHeaderSize) break;
        const Wire::ClientHeader h = Wire::readClientHeader(c.m_in.data() + pos);
        if (h.length < 6) {
            write("standin: bad frame length, closing");
            c.m_closing = true;
            break;
        }
        // The length leaves out its own two bytes, so a frame of length 10 takes 12.
        if (c.m_in.size() - pos < 2u + h.length) break;
        handle(c, h.type, c.m_in.data() + pos + Wire::kHeaderSize, h.bodySize());
        pos += 2u + h.length;
    }
    // Drops what was consumed in one go and leaves a partial frame at the front for the next
    // round.
    c.m_in.erase(0, pos);
}

void Server::authenticate(Connection& c, const std::string& text) {
    // "a,<uid>,<secret>"; the text is never logged.
    bool known = false;
    if (text.rfind("a,", 0) == 0) {
        const std::size_t comma = text.find(',', 2);
        // The secret is all the text after the second comma, further commas included.
        if (comma != std::string::npos)
            known = text.substr(2, comma - 2) == m_uid && sameSecret(text.substr(comma + 1), m_secret);
    }
    auto& reply = make<DseAuthState>(ID_DseAuthState);
    reply.set_pass(known && m_scenario.pass);
    // Type 0 goes with a pass, the scenario's type with known credentials it refuses, and 1 with
    // unknown ones.
    reply.set_type(reply.pass() ? 0 : (known ? m_scenario.refuseType : 1));
    reply.set_leftmin(m_scenario.leftMin);
    reply.set_time(static_cast<std::int32_t>(now()));
    reply.set_zone(m_scenario.zone);
    // A refused client stays connected, but handle ignores its requests, and no second auth line
    // is read.
    c.m_authed = reply.pass();
    platform::Log::writef("standin: auth line {}", known ? "with the stand-in's credentials" : "not recognised");
    c.send(reply);
}

void Server::handle(Connection& c, std::uint16_t type, const char* body, std::size_t size) {
    platform::Log::writef("standin: <- {}", nameOf(type));
    google::protobuf::Message* request = m_registry.GetPkg(type);
    if (!request || !request->ParsePartialFromArray(body, static_cast<int>(size))) {
        platform::Log::writef("standin: cannot decode type {}", type);
        return;
    }
    if (!c.m_authed) {
        write("standin: request before a passing auth, ignored");
        return;
    }
    auto it = m_replies.find(type);
    if (it == m_replies.end()) {
        platform::Log::writef("standin: no reply for {}", nameOf(type));
        return;
    }
    // Set before the reply runs, so changes made by one that then throws are still looked at by
    // keepChanges.
    m_served = true;
    try {
        it->second(c, *request);
    } catch (const std::exception& e) {
        platform::Log::writef("standin: reply to {} failed: {}", nameOf(type), e.what());
    }
}

void Server::flush(Connection& c) {
    while (!c.m_out.empty() && c.m_fd >= 0) {
        // The system may take only part of the output; the rest stays in m_out for the next round.
        // MSG_NOSIGNAL turns a vanished peer into an error return instead of a SIGPIPE that would
        // end the process.
        ssize_t n = ::send(c.m_fd, c.m_out.data(), c.m_out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c.m_out.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        c.m_closing = true;
        return;
    }
}

// Call it after listen(), which sets the port written here.
bool Server::writeClientSettings(const std::string& path) const {
    nlohmann::json j = {{"conectNet", true}, {"server", "127.0.0.1"}, {"port", m_port},
                        {"uid", m_uid},      {"secret", m_secret}};
    // It holds the game server's secret: its owner's alone from the start.
    return writeOwnerOnly(path, j.dump(2) + "\n");
}

}  // namespace standin
