// Replies past the size their request may have: the running client against a web service and a
// CDN that send far more than any reply of theirs holds, with the length announced and chunked
// without one. Each such reply ends as its request's own failure, logged, with nothing of it kept,
// and the client's memory (read back from the kernel) stays where it was.

#include "StartupEnv.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace startuptest {
namespace {

// The process's resident size, its peak since resetPeak(), in MiB, as the kernel counts them.
double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What a path is answered with: `head`, then filler up to `bytes`, its length announced or sent in
// chunks without one.
struct Flood {
    std::string head;
    std::size_t bytes = 0;
    bool chunked = false;
};

// A peer on 127.0.0.1 that answers the paths it is given (the n-th request of a path, from 0, gets
// what `how(n)` says), one connection at a time, and counts what the client let it send of each
// reply. It allocates nothing while it sends, so that the memory the process shows is the client's.
class FloodPeer {
public:
    using How = std::function<Flood(int n)>;

    void answer(const std::string& path, How how) { m_how[path] = std::move(how); }

    int start() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_listen, 16) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return -1;
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
        return m_port;
    }
    ~FloodPeer() {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_listen >= 0) ::close(m_listen);
    }

    std::string base() const { return "127.0.0.1:" + std::to_string(m_port) + "/"; }
    // The most the client let it send of one reply.
    std::size_t mostSent() const { return m_mostSent; }

private:
    void serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int c = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            answerOne(c);
            ::close(c);
        }
    }

    bool put(int c, const char* data, std::size_t n) {
        while (n > 0 && !m_stop) {
            const ssize_t w = ::send(c, data, n, MSG_NOSIGNAL);
            if (w <= 0) return false;
            data += w;
            n -= static_cast<std::size_t>(w);
        }
        return n == 0;
    }

    void answerOne(int c) {
        char request[8192];
        std::size_t got = 0;
        while (got < sizeof request - 1) {
            const ssize_t r = ::recv(c, request + got, sizeof request - 1 - got, 0);
            if (r <= 0) return;
            got += static_cast<std::size_t>(r);
            request[got] = '\0';
            if (std::strstr(request, "\r\n\r\n")) break;
        }
        const char* path = std::strchr(request, ' ');
        if (!path) return;
        ++path;
        const std::string name(path, std::strcspn(path, " ?"));
        const auto it = m_how.find(name);
        if (it == m_how.end()) {
            const char notFound[] = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            put(c, notFound, sizeof notFound - 1);
            return;
        }
        const Flood f = it->second(m_served[name]++);
        char header[256];
        const int n = f.chunked ? std::snprintf(header, sizeof header,
                                                "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")
                                : std::snprintf(header, sizeof header,
                                                "HTTP/1.1 200 OK\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
                                                f.bytes);
        if (!put(c, header, static_cast<std::size_t>(n))) return;
        static const std::string filler(64 * 1024, ' ');
        std::size_t sent = 0;
        while (sent < f.bytes) {
            const char* data = filler.data();
            std::size_t piece = std::min(filler.size(), f.bytes - sent);
            if (sent < f.head.size()) {
                data = f.head.data() + sent;
                piece = std::min(piece, f.head.size() - sent);
            }
            char size[32];
            const int sn = std::snprintf(size, sizeof size, "%zx\r\n", piece);
            if (f.chunked && !put(c, size, static_cast<std::size_t>(sn))) break;
            if (!put(c, data, piece)) break;
            if (f.chunked && !put(c, "\r\n", 2)) break;
            sent += piece;
            m_mostSent = std::max<std::size_t>(m_mostSent, sent);
        }
        if (f.chunked && sent == f.bytes) put(c, "0\r\n\r\n", 5);
    }

    int m_listen = -1;
    int m_port = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::map<std::string, How> m_how;
    std::map<std::string, int> m_served;  // the serving thread's own
    std::atomic<std::size_t> m_mostSent{0};
};

class ReplyBounds : public StartupEnv {};

constexpr std::size_t kMiB = 1024 * 1024;

// The version check, the first request of a start and before any login, answered again and again
// (the client sends it anew after each failure) with 128 MiB: every answer fails as too large,
// whether its length was announced or not, and the client's peak stays far below one answer.
TEST_F(ReplyBounds, AFloodedVersionReplyFailsAsItsRequestAndTheMemoryStaysBounded) {
    FloodPeer service;
    service.answer("/version", [](int n) {
        return Flood{R"({"code": 0, "content": {"version": "1", "pad": ")", 128 * kMiB, n % 2 == 1};
    });
    ASSERT_GT(service.start(), 0);
    writeBuild(true, 1, service.base());
    const std::string failed =
        "Http: POST http://" + service.base() + "version failed: reply larger than " +
        std::to_string(platform::Http::kMaxReplyBytes) + " bytes";

    resetPeak();
    const double before = statusMiB("VmHWM:");
    StartUp::load();
    // Announced, then chunked, then announced again.
    EXPECT_TRUE(runUntil([&] { return platform::Log::count(failed) >= 3; }, 3000)) << platform::Log::count(failed);
    const double grown = statusMiB("VmHWM:") - before;

    EXPECT_LT(grown, 48) << "MiB more at the peak, for replies of 128 MiB";
    EXPECT_LT(service.mostSent(), 64 * kMiB);
    EXPECT_TRUE(StartUp::status().empty()) << StartUp::status();  // a failed transfer, sent again
    EXPECT_FALSE(noticeOpen());
    platform::Http::reset();  // the request under way goes before its peer
}

// A download is bounded by the size its version file names for it, and the version file, whose
// size nothing names, by the bound of a reply: past it, the try fails as a failed transfer does,
// and nothing of it is kept, neither in the download folder nor in the resources.
TEST_F(ReplyBounds, ADownloadPastItsNamedSizeFailsItsTryAndKeepsNothing) {
    const std::string goodVersion = "verscript:1.0.2\nvernative:1.0.0\nnormal/a:0123456789abcdef0123456789abcdef:300:a.zip\n";
    struct Case {
        const char* name;
        Flood versionFile, archive;
        const char* status;
        std::string failure;
        int tries;
    };
    const Case cases[] = {
        {"version file", {goodVersion, 16 * kMiB, true}, {}, "下载版本文件失败,请重试",
         "version_2.txt failed: reply larger than " + std::to_string(platform::Http::kMaxReplyBytes) + " bytes",
         ResourceUpdate::VERSION_FILE_TRIES},
        {"archive", {goodVersion, goodVersion.size(), false}, {"PK", 32 * kMiB, false}, "下载失败",
         "a.zip failed: reply larger than 300 bytes", ResourceUpdate::ARCHIVE_TRIES},
        {"chunked archive", {goodVersion, goodVersion.size(), false}, {"PK", 32 * kMiB, true}, "下载失败",
         "a.zip failed: reply larger than 300 bytes", ResourceUpdate::ARCHIVE_TRIES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NoticePanel::close();
        BasePanel::flushClosed();
        ResourceUpdate::load();
        platform::Log::clear();
        fs::remove_all(m_writable + "res");
        FloodPeer cdn;
        cdn.answer("/version_2.txt", [&c](int) { return c.versionFile; });
        cdn.answer("/2/a.zip", [&c](int) { return c.archive; });
        ASSERT_GT(cdn.start(), 0);
        standin::VersionReply reply;
        reply.version = "2";
        reply.cdn = {"http://" + cdn.base()};
        web.setVersionReply(reply);

        ASSERT_TRUE(startToNotice());
        ASSERT_TRUE(closeNoticeAndUpdate());
        EXPECT_EQ(StartUp::status(), c.status);
        EXPECT_EQ(platform::Log::count(c.failure), c.tries);
        EXPECT_LT(cdn.mostSent(), 16 * kMiB);
        if (c.archive.bytes == 0) {
            EXPECT_FALSE(fs::exists(m_writable + "versionNew.txt"));
        }
        EXPECT_TRUE(!fs::exists(m_writable + "version") || fs::is_empty(m_writable + "version"));
        EXPECT_FALSE(fs::exists(wres("normal/a")));
        EXPECT_FALSE(Velmora::restartPending());
        EXPECT_EQ(gameStarts, 0);
    }
}

}  // namespace
}  // namespace startuptest
