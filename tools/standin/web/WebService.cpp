#include "WebService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace standin {

namespace {

// A connection's bytes for the request parser, read through a small buffer.
class SocketStream final : public httplib::Stream {
public:
    SocketStream(socket_t sock, int readMs, int writeMs) : m_sock(sock), m_readMs(readMs), m_writeMs(writeMs) {}
    // Bytes already in the buffer count as readable without a poll, because the kernel no longer
    // holds them and the poll would wait for more.
    bool is_readable() const override { return m_at < m_got || ready(POLLIN, m_readMs); }
    bool is_writable() const override { return ready(POLLOUT, m_writeMs); }
    // Refills only when the buffer is used up, and may give fewer bytes than asked. A 5000-byte
    // request needs at least two recv calls, as the buffer holds 4096. Gives 0 when the peer has
    // closed and -1 on a timeout or error.
    ssize_t read(char* ptr, size_t size) override {
        if (m_at == m_got) {
            if (!ready(POLLIN, m_readMs)) return -1;
            const ssize_t n = ::recv(m_sock, m_buf, sizeof m_buf, 0);
            if (n <= 0) return n;
            m_at = 0;
            m_got = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, m_got - m_at);
        std::memcpy(ptr, m_buf + m_at, n);
        m_at += n;
        return static_cast<ssize_t>(n);
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // could end the whole process.
    ssize_t write(const char* ptr, size_t size) override {
        return ready(POLLOUT, m_writeMs) ? ::send(m_sock, ptr, size, MSG_NOSIGNAL) : -1;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return m_sock; }

private:
    // A hang-up or socket error also counts as ready, so that the recv or send that follows
    // reports it. A timeout gives false.
    bool ready(short events, int ms) const {
        pollfd p{m_sock, events, 0};
        return ::poll(&p, 1, ms) > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
    }
    void address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
        sockaddr_in a{};
        socklen_t len = sizeof a;
        char text[INET_ADDRSTRLEN] = {};
        if (get(m_sock, reinterpret_cast<sockaddr*>(&a), &len) != 0 || !::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text))
            return;
        ip = text;
        port = ntohs(a.sin_port);
    }

    socket_t m_sock;
    int m_readMs, m_writeMs;
    char m_buf[4096];
    // The unread bytes are those from m_at up to m_got; equal values mean an empty buffer.
    size_t m_at = 0, m_got = 0;
};

// The service's HTTP server, which also tells of a client that came over TLS: such a client
// speaks first with its handshake (a record of type 22), which a plain server cannot read; the
// connection is closed at once, as the handshake fails.
class SchemeServer : public httplib::Server {
public:
    // The local address ("127.0.0.1:<port>") a TLS client reached.
    std::function<void(const std::string& host)> onTls;

private:
    // One request per connection (the service's keep-alive count is 1).
    bool process_and_close_socket(socket_t sock) override {
        // The stream polls in milliseconds while httplib keeps seconds and microseconds: 5 s and
        // 500000 us become 5500.
        SocketStream strm(sock, static_cast<int>(read_timeout_sec_ * 1000 + read_timeout_usec_ / 1000),
                          static_cast<int>(write_timeout_sec_ * 1000 + write_timeout_usec_ / 1000));
        bool ret = false;
        pollfd p{sock, POLLIN, 0};
        unsigned char first = 0;
        // Waits for the client's first byte, up to the keep-alive timeout. MSG_PEEK leaves that
        // byte in the socket, so the request parser still sees the request line from its start.
        if (svr_sock_ != INVALID_SOCKET && ::poll(&p, 1, static_cast<int>(keep_alive_timeout_sec_ * 1000)) > 0 &&
            ::recv(sock, &first, 1, MSG_PEEK) == 1) {
            if (first == 0x16) {
                std::string ip;
                int port = 0;
                strm.get_local_ip_and_port(ip, port);
                // Reported before the socket is closed, so a client that sees its handshake fail
                // is already in the record.
                if (onTls) onTls(ip + ":" + std::to_string(port));
            } else {
                bool closed = false;
                ret = process_request(strm, true, closed, nullptr);
            }
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ret;
    }
};

}  // namespace

// The first value wins when a key is repeated. A key written without a value gives an empty
// string, a missing key gives nullopt.
std::optional<std::string> RecordedRequest::param(std::string_view key) const {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return std::nullopt;
}

std::string RecordedRequest::url() const {
    return scheme + "://" + host + path + (rawQuery.empty() ? "" : "?" + rawQuery);
}

struct WebService::Impl {
    SchemeServer server;
    std::thread thread;
    int port = -1;
    Cdn cdn;
    // Guards reply, recorded and holdFunnel. It is not recursive, so a handler must not hold it
    // while calling record() or versionBody(), which lock it themselves.
    mutable std::mutex mutex;
    VersionReply reply;
    std::vector<RecordedRequest> recorded;
    bool holdFunnel = false;
    std::condition_variable funnelReleased;

    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // "a=1&b=2" in the order written; httplib's params are keyed and lose it.
    static Pairs decodePairs(const std::string& text) {
        Pairs out;
        std::size_t start = 0;
        while (!text.empty() && start <= text.size()) {
            const auto amp = text.find('&', start);
            const std::string pair = text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
            const auto eq = pair.find('=');
            out.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                             eq == std::string::npos ? "" : httplib::detail::decode_url(pair.substr(eq + 1), true));
            if (amp == std::string::npos) break;
            start = amp + 1;
        }
        return out;
    }

    // Params come from the query string alone; the body is kept as raw text. Handlers call this
    // before they answer, so a client holding its reply can count on the request being listed. The
    // returned copy can be read without the lock.
    RecordedRequest record(const httplib::Request& req) {
        RecordedRequest r;
        r.method = req.method;
        r.scheme = "http";  // this server's own
        r.host = req.get_header_value("Host");
        // The target as it came on the request line; httplib's `path` is already decoded.
        const auto q = req.target.find('?');
        r.path = req.target.substr(0, q);
        if (q != std::string::npos) r.rawQuery = req.target.substr(q + 1);
        r.params = decodePairs(r.rawQuery);
        r.body = req.body;
        std::lock_guard lock(mutex);
        recorded.push_back(r);
        return r;
    }

    LoginService login;
    PayService pay;
    ActivityService activity;
    GuardRankService guardRank;

    std::string cdnBase(int n) const { return "http://127.0.0.1:" + std::to_string(port) + "/cdn/" + std::to_string(n) + "/"; }

    // A raw body overrides everything else, and a code other than 0 is sent without content. Empty
    // url, cdn and activeUrl settings are filled with this server's own address, while sendUrl and
    // sendCdn set to false leave their keys out altogether.
    std::string versionBody() const {
        std::lock_guard lock(mutex);
        if (reply.rawBody) return *reply.rawBody;
        nlohmann::json j;
        j["code"] = reply.code;
        if (reply.code == 0) {
            nlohmann::json c;
            c["version"] = reply.version;
            if (reply.sendUrl) c["url"] = reply.url.empty() ? "127.0.0.1:" + std::to_string(port) : reply.url;
            c["updateUrl"] = reply.updateUrl;
            if (reply.sendCdn) c["cdn"] = reply.cdn.empty() ? std::vector<std::string>{cdnBase(1), cdnBase(2)} : reply.cdn;
            c["activeUrl"] = reply.activeUrl.empty() ? "127.0.0.1:" + std::to_string(port) : reply.activeUrl;
            if (reply.payUrl) c["payUrl"] = *reply.payUrl;
            if (reply.build) c["build"] = *reply.build;
            j["content"] = c;
        }
        return j.dump();
    }

    // Handlers capture this, which stays valid because WebService keeps Impl on the heap and stops
    // the server before destroying it.
    void routes() {
        // The handshake is never answered, so method, path and params stay empty in this entry.
        server.onTls = [this](const std::string& host) {
            RecordedRequest r;
            r.scheme = "https";
            r.host = host;
            std::lock_guard lock(mutex);
            recorded.push_back(r);
        };
        server.Post("/version", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content(versionBody(), "application/json");
        });
        server.Post("/loss", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            {
                std::unique_lock lock(mutex);
                // Waiting gives up the mutex, so other requests are still recorded while this
                // reply is held. The condition is tested first and after each wake-up: with no
                // hold set the handler passes straight through, and a stray wake-up does not
                // release it.
                funnelReleased.wait(lock, [this] { return !holdFunnel; });
            }
            res.set_content("{\"code\":0}", "application/json");
        });
        for (const char* path : {"/region/get", "/region/find", "/login", "/platform/login", "/platform/common/login",
                                 "/account", "/mail/bind", "/password/modify", "/password/find", "/mail/bind/check",
                                 "/accountAndMail/bind"}) {
            server.Post(path, [this](const httplib::Request& req, httplib::Response& res) {
                // One handler serves the whole list, so the login service tells the endpoints
                // apart by the recorded path.
                const RecordedRequest r = record(req);
                res.set_content(login.reply(r.path, r.params), "application/json");
            });
        }
        // Bill numbers of the channel payments ("//htc/billno" keeps the base's slash).
        server.Post(R"(/+([a-z0-9]+)/billno)", [this](const httplib::Request& req, httplib::Response& res) {
            // The captured channel selects the shape of the answer and begins the order number:
            // "/htc/billno" passes "htc".
            const RecordedRequest r = record(req);
            res.set_content(pay.reply(req.matches[1].str(), r.params), "application/json");
        });
        // Payments the channel SDKs settled (the host shell's script posts them).
        server.Post(R"(/+([a-z0-9]+)/payCallback)", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            // Unlike the bill number, the payment is read from the request body, not from the
            // query.
            res.set_content(pay.settle(req.matches[1].str(), req.body), "application/json");
        });
        // The ad attribution service and the ad networks' postbacks ("attribution/...",
        // "network/..."): an answer scripted by path, else a plain JSON acknowledgement.
        auto attribution = [this](const httplib::Request& req, httplib::Response& res) {
            const RecordedRequest r = record(req);
            // The leading word is dropped: "/attribution/ad/ios/get" is looked up as
            // "attribution:ad/ios/get", and a "/network/..." path with the same rest shares that
            // key.
            res.set_content(pay.reply("attribution:" + req.matches[1].str(), r.params), "application/json");
        };
        server.Post(R"(/(?:attribution|network)/(.*))", attribution);
        server.Get(R"(/(?:attribution|network)/(.*))", attribution);
        // The invitation services and the two reports; the activity, game and pay hosts are all this one.
        for (const char* path : {"/inviteCode/get", "/inviteCode/bind", "/inviteCode/score", "/inviteCode/diamond",
                                 "/cdkey/origin", "/myappuseraward", "/cdkey", "/mail", "/share", "/review",
                                 "/downloadreward"}) {
            server.Post(path, [this](const httplib::Request& req, httplib::Response& res) {
                const RecordedRequest r = record(req);
                res.set_content(activity.reply(r.path, r.params), "application/json");
            });
        }
        // The tutorial's funnel marks: recorded and acknowledged, as the service does.
        server.Post("/event", [this](const httplib::Request& req, httplib::Response& res) {
            const RecordedRequest r = record(req);
            res.set_content("{\"code\":0}", "application/json");
        });
        // The weekly oil-field ranking, in plain text.
        for (const char* path : {"/top/defendoilfield/week/all", "/top/defendoilfield/week/personal"}) {
            server.Post(path, [this](const httplib::Request& req, httplib::Response& res) {
                const RecordedRequest r = record(req);
                const GuardRankService::Reply reply = guardRank.reply(r.path);
                res.status = reply.status;
                res.set_content(reply.body, "text/plain; charset=utf-8");
            });
        }
        // The activity service's delivery addresses of the ship-model event.
        server.Post(R"(/(rechargeReward))", attribution);
        server.Get(R"(/help_(\d+)\.html)", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("<html><body><p>Help of channel " + req.matches[1].str() + "</p></body></html>",
                            "text/html; charset=utf-8");
        });
        server.Get(R"(/notice_(\d+)\.html)", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("<html><body><p>Notice of channel " + req.matches[1].str() + "</p></body></html>",
                            "text/html; charset=utf-8");
        });
        server.Get(R"(/cdn/(\d+)/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            record(req);
            const int n = std::stoi(req.matches[1].str());
            // The second group keeps its slashes, so files in subfolders work. A file the CDN does
            // not give becomes a 404, yet the attempt has been recorded above.
            if (auto body = cdn.serve(n, req.matches[2].str())) {
                res.set_content(*body, "application/octet-stream");
            } else {
                res.status = 404;
                res.set_content("<html><body>not found</body></html>", "text/html");
            }
        });
    }
};

WebService::WebService() : m(std::make_unique<Impl>()) {
    // One request per connection, so that stop() does not wait out idle keep-alive connections.
    m->server.set_keep_alive_max_count(1);
    // No port sharing: a second stand-in must not bind the same port and answer the first one's
    // clients. Only the quick rebind over connections still closing is allowed.
    m->server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<void*>(&yes), sizeof(yes));
    });
    m->routes();
}

// Destroying a std::thread that is still joinable ends the process, and running handlers still use
// Impl, so the thread is joined first.
WebService::~WebService() { stop(); }

// Calling it while running changes nothing and gives the current port, even if another was asked
// for. Port 0 lets the system pick a free one. A failed bind gives -1 and starts no thread.
int WebService::start(int port) {
    if (m->thread.joinable()) return m->port;
    if (port == 0) {
        m->port = m->server.bind_to_any_port("127.0.0.1");
    } else {
        m->port = m->server.bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (m->port < 0) return -1;
    // The port is stored before the thread exists, so handlers that build addresses from it see
    // the final value.
    m->thread = std::thread([this] { m->server.listen_after_bind(); });
    // Bounded wait until the accept loop runs.
    for (int i = 0; i < 500 && !m->server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The wait is at most 500 sleeps of 2 ms, about one second; the port is returned even if the
    // loop is not running by then.
    return m->port;
}

void WebService::stop() {
    // Must come before the join: a "/loss" handler still waiting would keep its worker busy, and
    // the listening thread waits for its workers before it ends. It also clears the hold when the
    // server never started.
    holdFunnelReplies(false);
    if (!m->thread.joinable()) return;
    m->server.stop();
    m->thread.join();
}

int WebService::port() const { return m->port; }

std::string WebService::base() const { return "127.0.0.1:" + std::to_string(m->port) + "/"; }

std::string WebService::cdnBase(int n) const { return m->cdnBase(n); }

void WebService::holdFunnelReplies(bool hold) {
    {
        // Changing the flag under the mutex keeps a handler from missing the release between
        // testing the flag and going to sleep. Several replies may be held at once, hence
        // notify_all below.
        std::lock_guard lock(m->mutex);
        m->holdFunnel = hold;
    }
    if (!hold) m->funnelReleased.notify_all();
}

// Replaces the whole reply, so fields left at their defaults do not keep earlier values. Requests
// answered later see it.
void WebService::setVersionReply(VersionReply reply) {
    std::lock_guard lock(m->mutex);
    m->reply = std::move(reply);
}

// This reference and those below belong to this object and must not outlive it. Calls through them
// do not take the mutex in Impl.
Cdn& WebService::cdn() { return m->cdn; }

PayService& WebService::pay() { return m->pay; }
ActivityService& WebService::activity() { return m->activity; }
GuardRankService& WebService::guardRank() { return m->guardRank; }

LoginService& WebService::login() { return m->login; }

// Gives a copy in recording order, which later requests and clearRequests() do not change.
std::vector<RecordedRequest> WebService::requests() const {
    std::lock_guard lock(m->mutex);
    return m->recorded;
}

// Compares the undecoded path without its query, character for character, so "//htc/billno" is not
// found under "/htc/billno". It takes no lock itself, since the call to requests() does.
std::vector<RecordedRequest> WebService::requests(std::string_view path) const {
    std::vector<RecordedRequest> out;
    for (auto& r : requests())
        if (r.path == path) out.push_back(r);
    return out;
}

// Gives one entry per "/loss" request, with an empty string where "step" is missing, so positions
// match the requests. Marks whose replies are still held are included, as they are recorded before
// the wait.
std::vector<std::string> WebService::funnelSteps() const {
    std::vector<std::string> out;
    for (const auto& r : requests("/loss")) out.push_back(r.param("step").value_or(""));
    return out;
}

// Empties the record alone; scripted replies, accounts and issued orders stay.
void WebService::clearRequests() {
    std::lock_guard lock(m->mutex);
    m->recorded.clear();
}

}  // namespace standin
