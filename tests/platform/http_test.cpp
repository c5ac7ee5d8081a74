/*
 * Tests the asynchronous HTTP client against peers on the loopback address. A request starts when
 * it is made, but its callback runs only from a frame poll, so tests poll until a captured result
 * is filled in. The first fixture needs no server library and covers refused connections, bad
 * input, query encoding, one hand-written peer and a TLS peer run by the openssl command. The
 * second runs a cpp-httplib server on its own thread and covers errors, logging, cancelling,
 * downloads and start-up. It is compiled only when that library is linked, and a skipped test
 * takes its place otherwise. Gates shared between server handlers and tests fix the order of
 * events.
 */
#include "platform/FramePoll.h"
#include "platform/Http.h"
#include "support/TestEnv.h"

#include <curl/curl.h>

// cpp-httplib is a compiled library here; its compile flags come with it, so they tell whether
// it is linked into the tests.
#if defined(CPPHTTPLIB_OPENSSL_SUPPORT)
#include <httplib.h>
// Decides at the end of the file between the server-based tests and the single skipped one.
#define VELMORA_HTTP_TEST_PEER 1
#endif

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

// Handed to posix_spawnp below so that the child gets the same environment as the tests.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using platform::HttpResponse;
namespace Http = platform::Http;

// Polls the frame until done, for at most 5 s of wall time.
bool pollUntil(const std::function<bool()>& done) {
    // steady_clock is used because a change of the system time must not shorten or stretch the
    // wait.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        platform::pollFrame();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// A port on 127.0.0.1 that nothing listens on at the moment.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address has port 0, which asks the kernel to pick a free port. getsockname then
    // reads back which one it chose.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

class HttpClientTest : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        // Drops requests and settings left by an earlier test, so that pending() counts only this
        // test's own.
        Http::reset();
    }
    void TearDown() override {
        Http::reset();
        TestEnv::TearDown();
    }

    // Runs a request to its completion.
    HttpResponse get(const std::string& u, const platform::HttpHeaders& h = {}, double timeout = 5) {
        // Filled in by the callback during pollUntil(). An optional keeps "no completion yet"
        // apart from a response whose fields are all zero.
        std::optional<HttpResponse> got;
        Http::get(u, h, [&](const HttpResponse& r) { got = r; }, timeout);
        EXPECT_TRUE(pollUntil([&] { return got.has_value(); })) << u;
        // If nothing completed, the made-up error -1 lets the caller's own checks fail readably
        // instead of reading an empty optional.
        return got.value_or(HttpResponse{-1, "no completion", 0, {}});
    }
    HttpResponse post(const std::string& u, const std::string& body, const platform::HttpHeaders& h = {}) {
        std::optional<HttpResponse> got;
        Http::post(u, h, body, [&](const HttpResponse& r) { got = r; }, 5);
        EXPECT_TRUE(pollUntil([&] { return got.has_value(); })) << u;
        return got.value_or(HttpResponse{-1, "no completion", 0, {}});
    }
};

TEST_F(HttpClientTest, ARefusedConnectionIsAnError) {
    // freePort() has closed its socket again, so the connection is refused at once. No status line
    // ever arrives, which is why status stays 0.
    HttpResponse refused = get("http://127.0.0.1:" + std::to_string(freePort()) + "/", {});
    EXPECT_EQ(refused.error, CURLE_COULDNT_CONNECT);
    EXPECT_EQ(refused.status, 0);
    EXPECT_TRUE(logged("Http: GET"));
}

TEST_F(HttpClientTest, BadInputIsReportedThroughTheCallbackFromTheNextPoll) {
    struct Case { std::string url; platform::HttpHeaders headers; };
    // In turn: no address, two schemes other than http and https, a raw space in the address, a
    // line break in a header value that would start a second header, and a space in a header name.
    // All are turned down before anything is sent, so port 9 needs no listener.
    const Case cases[] = {
        {"", {}},
        {"ftp://127.0.0.1/x", {}},
        {"file:///etc/passwd", {}},
        {"http://127.0.0.1/a b", {}},
        {"http://127.0.0.1:9/echo", {{"X-Test", "v\r\nX-Injected: 1"}}},
        {"http://127.0.0.1:9/echo", {{"Bad Name", "v"}}},
    };
    for (const Case& c : cases) {
        bool called = false;
        HttpResponse got;
        Http::get(c.url, c.headers, [&](const HttpResponse& r) { called = true; got = r; });
        EXPECT_FALSE(called) << c.url;  // never from inside the call
        // One poll is enough, since no network is involved: the error is already waiting to be
        // handed over.
        platform::pollFrame();
        EXPECT_TRUE(called) << c.url;
        EXPECT_EQ(got.error, Http::ErrorBadInput) << c.url;
    }
    EXPECT_EQ(Http::pending(), 0u);
}

TEST_F(HttpClientTest, EncodesQueryValues) {
    // Letters, digits and "-._~" pass, and every other byte becomes % and two upper-case hex
    // digits. A three-byte UTF-8 character therefore gives three groups. The length is given for
    // the last but one string because a plain C string would end at its NUL byte.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"&=?/+%#", "%26%3D%3F%2F%2B%25%23"},
        {"\xE6\xB5\xB7", "%E6%B5%B7"},
        {std::string("\0\n", 2), "%00%0A"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Http::encode(in), out) << in;
    // Pairs keep their order, and an empty value keeps its key and equals sign, as in "openid=".
    // The "&" inside "a&b" is encoded, so it can't be read as a separator.
    EXPECT_EQ(Http::buildQuery({{"channel", "1"}, {"deviceType", "my phone"}, {"openid", ""}, {"step", "a&b"}}),
              "channel=1&deviceType=my%20phone&openid=&step=a%26b");
    EXPECT_EQ(Http::buildQuery({}), "");
}

// Values as they stand keep every byte an address can carry; only what would break the address
// itself is encoded.
TEST_F(HttpClientTest, KeepsQueryValuesAsTheyStand) {
    // Here "%2C" is not encoded a second time, and "&" and "=" stay, so the caller answers for
    // separators inside a value. Spaces, "#", control bytes and 0x7F are still encoded: a "#"
    // would cut off the rest as a fragment.
    const std::pair<std::string, std::string> cases[] = {
        {"FriJan114:00:482027", "FriJan114:00:482027"},
        {"1001,3,1,Pad,0kaichangdonghua,0,oid", "1001,3,1,Pad,0kaichangdonghua,0,oid"},
        {"a%2Cb&c=d?/+", "a%2Cb&c=d?/+"},
        {"\xE6\xB5\xB7", "\xE6\xB5\xB7"},
        {"a b#c", "a%20b%23c"},
        {std::string("\0\n\x7F", 3), "%00%0A%7F"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Http::asIs(in), out) << in;
    EXPECT_EQ(Http::buildQueryAsIs({{"uniqueCode", "a:b"}, {"openid", ""}, {"log", "1,2"}}), "uniqueCode=a:b&openid=&log=1,2");
}

// Takes one connection on 127.0.0.1, reads one request, answers it and closes, all on a thread
// of its own; the test can wait until it has answered.
class OneShotPeer {
public:
    // Listening starts before the thread does, so a client that connects early waits in the
    // backlog. The thread comes last because serve() uses the socket made here.
    OneShotPeer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 1);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Shutting the socket down wakes an accept() that no client ever reached, without which join()
    // would hang. The descriptor is closed only after the join, so the thread never works on a
    // reused number.
    ~OneShotPeer() {
        ::shutdown(m_listen, SHUT_RDWR);
        if (m_thread.joinable()) m_thread.join();
        ::close(m_listen);
    }
    int port() const { return m_port; }
    bool waitAnswered() {
        std::unique_lock lock(m_mutex);
        // The predicate covers an answer sent before the wait began, whose notification would
        // otherwise be missed. The result is false when 5 s pass without one.
        return m_cv.wait_for(lock, std::chrono::seconds(5), [&] { return m_answered; });
    }

private:
    void serve() {
        const int fd = ::accept(m_listen, nullptr, nullptr);
        if (fd < 0) return;
        // A client that connects and then stays silent makes recv() fail after 5 s, so the
        // destructor's join is bounded.
        timeval t{5, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        std::string request;
        char buf[4096];
        // The blank line ends the headers, and a GET has no body after it. The request may arrive
        // in pieces, so the whole text is searched after each read.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        if (request.find("\r\n\r\n") != std::string::npos) {
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            // MSG_NOSIGNAL turns a connection the client has closed into an error return, where
            // SIGPIPE would end the test program. Only a fully sent reply counts as answered.
            if (::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(reply.size())) {
                std::lock_guard lock(m_mutex);
                m_answered = true;
                m_cv.notify_all();
            }
        }
        ::close(fd);
    }

    // The thread is declared before the mutex and condition variable it uses. That works because
    // it is started in the constructor's body, when all members exist, and joined in the
    // destructor's.
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_answered = false;
};

TEST_F(HttpClientTest, ARequestGoesOutWhenMadeAndItsReplyIsHandledWithinOneFrame) {
    OneShotPeer peer;
    std::optional<HttpResponse> got;
    Http::get("http://127.0.0.1:" + std::to_string(peer.port()) + "/version?rnd=1", {},
              [&](const HttpResponse& r) { got = r; });
    // No frame has run: the connection and the request were made by the call itself.
    ASSERT_TRUE(peer.waitAnswered()) << "the request did not reach the peer";
    // The peer has already sent its reply, yet nothing is handed over: the callback must not run
    // on another thread or between frames.
    EXPECT_FALSE(got.has_value());  // completions run from a poll only
    // The reply is back: one frame reads it and completes the request.
    frames(1);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ok()) << got->errorText;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "ok");
    EXPECT_EQ(Http::pending(), 0u);
}

// A TLS peer with a self-signed certificate, run by the openssl command when it is installed.
class TlsPeer {
public:
    // Each step that fails returns early with m_ready still false, and the test then skips. A
    // missing openssl command shows up as a non-zero result from the first step.
    explicit TlsPeer(const fs::path& dir) {
        const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
        const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
                                 " -keyout " + key + " -out " + cert +
                                 " -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) return;
        m_port = freePort();
        std::string accept = "127.0.0.1:" + std::to_string(m_port);
        std::vector<std::string> args = {"openssl", "s_server", "-accept", accept, "-cert", cert,
                                         "-key", key, "-www", "-quiet"};
        // posix_spawnp takes a null-terminated array of mutable pointers. They point into the
        // strings of args, so args must not change or go away before the spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        // The server's input and output go to /dev/null, so it neither reads the terminal nor
        // mixes its text into the test output.
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        // Zero means that there is no child. The destructor checks for it, because kill() with pid
        // 0 would signal the tests' own process group.
        if (posix_spawnp(&m_pid, "openssl", &fa, nullptr, argv.data(), environ) != 0) m_pid = 0;
        posix_spawn_file_actions_destroy(&fa);
        if (m_pid == 0) return;
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_ready && std::chrono::steady_clock::now() < end) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(m_port));
            // A successful connect is the proof that the server is listening. The probe is closed
            // at once and repeated every 20 ms, for at most 5 s.
            m_ready = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(fd);
            if (!m_ready) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Waiting after the signal reaps the child, so no zombie is left and the server is gone before
    // its key files are deleted.
    ~TlsPeer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    bool ready() const { return m_ready; }
    int port() const { return m_port; }

private:
    pid_t m_pid = 0;
    int m_port = 0;
    bool m_ready = false;
};

TEST_F(HttpClientTest, AnUntrustedCertificateIsAnError) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    const fs::path dir = fs::temp_directory_path() / ("http_tls_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner block ends the server before the folder with its key and certificate is
        // removed.
        TlsPeer tls(dir);
        if (!tls.ready()) {
            // GTEST_SKIP returns from the test, so the clean-up after the block would not be
            // reached on this path.
            fs::remove_all(dir);
            GTEST_SKIP() << "openssl command not available";
        }
        HttpResponse untrusted = get("https://127.0.0.1:" + std::to_string(tls.port()) + "/");
        // The TCP connection itself works. The error shows that a certificate no authority vouches
        // for stops the request.
        EXPECT_EQ(untrusted.error, CURLE_PEER_FAILED_VERIFICATION) << untrusted.errorText;
    }
    fs::remove_all(dir);
}

#ifdef VELMORA_HTTP_TEST_PEER

// Opened once by the test; handlers that wait on it never wait more than 5 s.
class Gate {
public:
    // Once open, a gate stays open, so a handler that arrives later passes straight through.
    // Setting the flag under the lock keeps a waiter from missing the notification between its
    // check and its sleep.
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The outcome is not reported: after 5 s the handler goes on as if the gate were open, so
        // a failed test can't block the server for good.
        m_cv.wait_for(lock, std::chrono::seconds(5), [&] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// 3145745 bytes. Sent in pieces of 65536 that is 48 full ones and a last one of 17, so the short
// final piece is covered too.
constexpr std::size_t kFileSize = 3 * 1024 * 1024 + 17;

// n bytes of the served file from the given offset.
std::string fileBytes(std::size_t offset, std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t i = offset + k;
        // i * 31 alone repeats every 256 bytes, which would make all 65536-byte pieces alike and
        // hide a swapped or repeated one. Adding i / 1000 tells them apart: byte 0 is 0, while
        // byte 65536 is 65.
        s[k] = static_cast<char>((i * 31 + i / 1000) & 0xFF);
    }
    return s;
}


class HttpTest : public HttpClientTest {
protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        m_dir = fs::temp_directory_path() / ("http_test_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, since some tests
        // expect this folder to be empty.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);

        // One request per connection, so no server thread is held by an idle connection when the
        // server is stopped.
        m_server.set_keep_alive_max_count(1);
        m_server.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("GET x=" + req.get_param_value("x") + " h=" + req.get_header_value("X-Test"),
                            "text/plain");
        });
        m_server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("POST " + req.body + " h=" + req.get_header_value("X-Test"), "text/plain");
        });
        m_server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        m_server.Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        m_server.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the reply until the test opens m_release, which keeps the request in flight
            // for as long as a test needs.
            m_release.wait();
            res.set_content("released", "text/plain");
        });
        m_server.Get("/file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kFileSize, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         // Half-way the server waits until the client has
                                         // reported progress, so progress is seen mid-file.
                                         if (offset >= kFileSize / 2) m_halfSeen.wait();
                                         // Half of the size is 1572872. The piece at 1572864 still
                                         // passes, and the one at 1638400 is the first to wait for
                                         // the gate, so 25 pieces can reach the client before
                                         // that.
                                         size_t n = std::min<size_t>(65536, kFileSize - offset);
                                         std::string chunk = fileBytes(offset, n);
                                         sink.write(chunk.data(), n);
                                         return true;
                                     });
        });
        // An archive's worth announced, then a byte every 50 ms: never a stall, and never done.
        m_server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            // At most 20 bytes a second against more than three million announced, so the transfer
            // could not end within any test's time.
            res.set_content_provider(kFileSize, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                         const std::string byte = fileBytes(offset, 1);
                                         // Returning the result of the write ends the handler once
                                         // the client has hung up. Otherwise it would go on
                                         // producing bytes for nobody.
                                         return sink.write(byte.data(), 1);
                                     });
        });
        // Binding happens on this thread, so the port is known before url() is used. Only the
        // blocking listen loop moves to the server thread.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Tests start only when the server accepts, so an early refused connection can't be taken
        // for a client error.
        ASSERT_TRUE(m_server.is_running());
    }

    void TearDown() override {
        // Both gates open first, because a handler still waiting on one would hold up stopping the
        // server. The client then drops its requests, the server is stopped and joined, and only
        // after that is the folder removed.
        m_release.open();
        m_halfSeen.open();
        Http::reset();
        m_server.stop();
        if (m_thread.joinable()) m_thread.join();
        fs::remove_all(m_dir);
        HttpClientTest::TearDown();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    Gate m_release;
    Gate m_halfSeen;
    fs::path m_dir;
};

TEST_F(HttpTest, GetAndPostCarryStatusBodyAndHeaders) {
    // The value travels as "a%20b%26c" and the server decodes it. Unencoded, the "&" would end x
    // after "a b".
    HttpResponse g = get(url("/echo?x=" + Http::encode("a b&c")), {{"X-Test", "one"}});
    EXPECT_TRUE(g.ok()) << g.errorText;
    EXPECT_EQ(g.status, 200);
    EXPECT_EQ(g.body, "GET x=a b&c h=one");

    HttpResponse p = post(url("/echo"), "a=1&b=2", {{"X-Test", "two"}});
    EXPECT_TRUE(p.ok()) << p.errorText;
    EXPECT_EQ(p.status, 200);
    EXPECT_EQ(p.body, "POST a=1&b=2 h=two");

    // An empty body must still go out as a POST. The two spaces in the reply surround the empty
    // body.
    HttpResponse empty = post(url("/echo"), "");
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.body, "POST  h=");
}

TEST_F(HttpTest, FailuresReachTheCallbackAsErrors) {
    // The handler holds its reply for up to 5 s and the request allows 0.2 s, so the client's own
    // limit ends it.
    HttpResponse slow = get(url("/held"), {}, 0.2);
    EXPECT_EQ(slow.error, CURLE_OPERATION_TIMEDOUT);
    // Lets the held handler finish now, so it doesn't occupy a server thread during the rest of
    // the test.
    m_release.open();

    // The transfer itself succeeds here. The client turns the status into an error of its own,
    // apart from libcurl's codes, and keeps the status and body.
    HttpResponse fail = get(url("/fail"));
    EXPECT_EQ(fail.error, Http::ErrorHttpStatus);
    EXPECT_EQ(fail.status, 500);
    EXPECT_EQ(fail.body, "oops");  // the caller can still read what the server said

    HttpResponse missing = get(url("/nothing-here"));
    EXPECT_EQ(missing.error, Http::ErrorHttpStatus);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.errorText.empty());

    // The peer does not speak TLS: the handshake fails and is reported.
    HttpResponse plain = get("https://127.0.0.1:" + std::to_string(m_port) + "/echo");
    // Only the kind is checked: an error that came from the connection, not a refusal of the
    // address before sending.
    EXPECT_NE(plain.error, 0);
    EXPECT_NE(plain.error, Http::ErrorBadInput);
}


TEST_F(HttpTest, LogsNeitherQueryNorBodyOfAFailedRequest) {
    // The private parts sit in the query and body of the first request, and in the user info and
    // query of the second. One fails by status and the other by connection, so both ways of
    // logging an error are covered.
    post(url("/fail?password=hunter2&token=abc"), "secret=s3cr3t");
    get("http://user:pw@127.0.0.1:" + std::to_string(freePort()) + "/login?token=abc");
    // The paths must be in the log. Otherwise the checks below would also pass if nothing had been
    // logged at all.
    EXPECT_TRUE(logged("/fail"));
    EXPECT_TRUE(logged("/login"));
    for (const char* secret : {"hunter2", "token", "s3cr3t", "user:pw"}) EXPECT_FALSE(logged(secret)) << secret;
}

TEST_F(HttpTest, TheFrameLoopRunsWhileARequestIsInFlight) {
    std::optional<HttpResponse> got;
    Http::get(url("/held"), {}, [&](const HttpResponse& r) { got = r; });
    // Twenty rounds with the reply held back. If a poll waited for the network, the loop would
    // stall on the first one until the gate gave up.
    for (int i = 0; i < 20; ++i) {
        platform::pollFrame();
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(got.has_value());
    EXPECT_EQ(Http::pending(), 1u);

    m_release.open();
    ASSERT_TRUE(pollUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->body, "released");
    EXPECT_EQ(Http::pending(), 0u);
}

TEST_F(HttpTest, CancelledRequestsNeverCallBackAndCallbacksMayStartRequests) {
    bool cancelledCalled = false;
    auto id = Http::get(url("/held"), {}, [&](const HttpResponse&) { cancelledCalled = true; });
    // The first cancel removes the request, so the second no longer finds the id and returns
    // false.
    EXPECT_TRUE(Http::cancel(id));
    EXPECT_FALSE(Http::cancel(id));

    // A completion that starts the next request, and one that throws: neither stalls polling.
    std::optional<HttpResponse> second;
    // The inner request is made before the throw, so it must survive the exception. The outer
    // callback is not retried, and its message ends up in the log.
    Http::get(url("/echo?x=1"), {}, [&](const HttpResponse&) {
        Http::get(url("/echo?x=2"), {}, [&](const HttpResponse& r) { second = r; });
        throw std::runtime_error("handler bug");
    });
    ASSERT_TRUE(pollUntil([&] { return second.has_value(); }));
    EXPECT_EQ(second->body, "GET x=2 h=");
    EXPECT_TRUE(logged("handler bug"));
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(HttpTest, AsyncDownloadReportsIncreasingProgressAndWritesTheWholeFile) {
    const fs::path file = m_dir / "archive.zip";
    std::vector<std::pair<int64_t, int64_t>> progress;
    std::optional<bool> done;
    std::string error;
    Http::downloadAsync(
        url("/file"), file.string(),
        [&](int64_t now, int64_t total) {
            progress.emplace_back(now, total);
            // The first bytes reported release the second half of the file. A client that reported
            // only at the end would leave the server waiting for its full 5 s.
            if (now > 0) m_halfSeen.open();
        },
        [&](bool ok, const std::string& e) {
            done = ok;
            error = e;
        });
    ASSERT_TRUE(pollUntil([&] { return done.has_value(); }));
    ASSERT_TRUE(*done) << error;

    ASSERT_GE(progress.size(), 2u);
    // The first report must come before the end, and later ones may repeat a value but never fall
    // back. The last has to equal the announced total in both numbers.
    EXPECT_LT(progress.front().first, static_cast<int64_t>(kFileSize));
    for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back().first, static_cast<int64_t>(kFileSize));
    EXPECT_EQ(progress.back().second, static_cast<int64_t>(kFileSize));
    // Compared inside EXPECT_TRUE, so a mismatch doesn't print three megabytes of bytes for each
    // side.
    EXPECT_TRUE(readFile(file) == fileBytes(0, kFileSize));
    EXPECT_FALSE(fs::exists(file.string() + ".part"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(HttpTest, FailedDownloadsLeaveNoFileBehind) {
    const fs::path file = m_dir / "version.txt";
    std::optional<bool> done;
    // Progress may be null when the caller only wants the outcome. The error page the server sends
    // must not end up in the target file.
    Http::downloadAsync(url("/fail"), file.string(), nullptr, [&](bool ok, const std::string&) { done = ok; });
    ASSERT_TRUE(pollUntil([&] { return done.has_value(); }));
    EXPECT_FALSE(*done);

    HttpResponse missing = Http::downloadSync(url("/nothing-here"), file.string(), 5);
    EXPECT_EQ(missing.error, Http::ErrorHttpStatus);
    // The folders are not created for the caller, so opening the target fails and is reported as a
    // file error, not as a network one.
    HttpResponse noFolder = Http::downloadSync(url("/echo"), (m_dir / "no" / "such" / "f").string(), 5);
    EXPECT_EQ(noFolder.error, Http::ErrorFile);
    EXPECT_TRUE(logged("cannot write"));
    // Covers all three failures above, including any partial file beside the target.
    EXPECT_TRUE(fs::is_empty(m_dir));

    // The same target as the failed attempts, to show that they left nothing behind that blocks a
    // later success.
    HttpResponse ok = Http::downloadSync(url("/echo?x=v"), file.string(), 5);
    EXPECT_TRUE(ok.ok()) << ok.errorText;
    EXPECT_EQ(readFile(file), "GET x=v h=");
}

// A download that runs far below any CDN's pace fails at the end of its stall window as a stalled
// one does, though bytes keep coming, and leaves no file.
TEST_F(HttpTest, ATrickledDownloadFailsAsAStalledOne) {
    const fs::path file = m_dir / "archive.zip";
    std::optional<bool> done;
    std::string error;
    // The closing argument is the stall window. With 2 s of it about 40 bytes arrive, so a check
    // for "no bytes at all" would never trip. The limit has to be a pace.
    Http::downloadAsync(url("/trickle"), file.string(), nullptr,
                        [&](bool ok, const std::string& e) {
                            done = ok;
                            error = e;
                        },
                        2);
    const auto frame = [] {
        platform::pollFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    // Allows five times the stall window, so a slow machine doesn't fail the test, while a
    // download that never gives up still does.
    ASSERT_TRUE(testsupport::stepUntil(frame, [&] { return done.has_value(); }, 10))
        << "still downloading after 10 s";
    EXPECT_FALSE(*done);
    EXPECT_NE(error, "");
    EXPECT_TRUE(fs::is_empty(m_dir));
}

// In a process of its own, in which libcurl is not open yet: the program opens it on a thread of
// its own, and requests made before that ends are kept, not sent, until it has.
TEST_F(HttpTest, RequestsMadeWhileTheLibraryOpensGoOutOnceItIsOpenAndTheFrameWaitEndsWithTheirReplies) {
    // Runs in the child process only, and answers with one bool because nothing but an exit code
    // gets back to the parent.
    const auto run = [this] {
        Http::preload();
        std::vector<std::string> bodies;
        std::optional<HttpResponse> bad;
        Http::post(url("/echo"), {}, "first", [&](const HttpResponse& r) { bodies.push_back(r.body); });
        Http::get(url("/echo?x=second"), {}, [&](const HttpResponse& r) { bodies.push_back(r.body); });
        // A bad address needs no open library, but its error still comes through the callback from
        // a poll, like the others.
        Http::get("ftp://127.0.0.1/", {}, [&](const HttpResponse& r) { bad = r; });
        // The frame's wait ends when a reply is in, not when its time is up.
        int waits = 0;
        // waitForEnd() returns false when its 5 s run out. A single such wait fails the run, and
        // the second ends the loop, so the child can't hang.
        while (bodies.size() < 2 && waits < 2) {
            if (!Http::waitForEnd(5)) ++waits;
            platform::pollFrame();
        }
        // The two replies may come in either order, so they are sorted before they are compared.
        std::sort(bodies.begin(), bodies.end());
        const std::vector<std::string> expected = {"GET x=second h=", "POST first h="};
        return waits == 0 && bodies == expected && bad && bad->error == Http::ErrorBadInput && Http::pending() == 0;
    };
    // The server thread is already running, and a plain fork would carry over only the calling
    // thread. In this style the child starts the program anew and runs the test's set-up itself,
    // so it has its own server and an unopened libcurl.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(run() ? 0 : 1), testing::ExitedWithCode(0), "");
}


#else

// A plain TEST, since the fixture is not compiled in this branch. The skip keeps the absence of
// the server-based tests visible in the results.
TEST(HttpTest, NeedsTheTestPeerLibrary) { GTEST_SKIP() << "cpp-httplib is not linked into the tests"; }

#endif  // VELMORA_HTTP_TEST_PEER

}  // namespace
