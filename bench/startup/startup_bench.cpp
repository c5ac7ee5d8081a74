// Start-up of the client as a process of its own, headless, against the stand-in web service
// (run here, in the benchmark's process): from the process start to the notice, and to the login
// screen. To reach the login screen the benchmark closes the notice as soon as it is open (a
// player would read it first); nothing else differs from the program's own run.
//
// A screen counts as reached when a frame draws it. Side by side in the same run with its bound:
// a raw read of the same files (from one run of the client: the data files it opened, seen by
// watching their folders, and the files it had mapped, its program and libraries and fonts; the
// data files and fonts are also given apart), read as cat reads them, plus one bare HTTP round
// trip to the same stand-in; cat itself over the same files is given beside it. Goal: the notice,
// the first screen the player acts on, at most 2 times the bound. On the way to the login screen
// the update procedure's 0.5 s tick holds the client (from the notice closed to the game's
// start): that hold is given apart and left out of the login screen's ratio. Also reported: when
// the client's main() began (the dynamic loader's share), when its launch and its first frame
// ended, and how long an empty start of the same program takes.

#include "../../tools/standin/web/WebService.h"

#include "engine/Backend.h"
#include "engine/Director.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "toolkit/NoticePanel.h"
#include "toolkit/Velmora.h"
#include "game/Includes.h"
#include "login/LoginUI.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "toolkit/SceneSystem.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <any>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kReportFd = 3;

double monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// ---- the client, in the child process ------------------------------------------------------------

void report(const char* what) {
    const std::string line = fmt::format("{} {:.9f}\n", what, monotonic());
    if (::write(kReportFd, line.data(), line.size()) < 0) std::_Exit(3);
}

// Draws nothing, as the headless backend; notes what each frame draws: a screen counts as
// reached when a frame draws it, not when it is built (a reply handled after a frame's draw is
// seen a frame later).
class WatchingBackend final : public engine::Backend {
public:
    bool pollEvents() override { return true; }
    void beginFrame() override {
        noticeDrawn = NoticePanel::instance() != nullptr;
        loginDrawn = SceneSystem::currentUIAs<LoginUI>() != nullptr;
    }
    bool isHeadless() const override { return true; }
    bool noticeDrawn = false;
    bool loginDrawn = false;
};

// As the program's main runs it, headless; "notice" or "login" says where to stop.
int runClient(const std::string& target, const std::string& writable) {
    report("main");
    platform::Log::write("velmora: start");
    platform::FileSystem::setWritablePath(writable);
    Velmora::setDirectArgs({});
    auto backend = std::make_unique<WatchingBackend>();
    WatchingBackend* watch = backend.get();
    engine::Director::instance().setBackend(std::move(backend));
    Velmora::launch(includes);
    report("launched");
    EventManager::addEventListener(EventDefines::GAME_START, [](const std::any&) { report("game_start"); });
    bool noticeSeen = false;
    for (int frame = 0; frame < 30 * 30; ++frame) {
        if (Velmora::loop(1) < 1) break;
        if (frame == 0) report("frame0");
        if (watch->noticeDrawn && !noticeSeen) {
            noticeSeen = true;
            report("notice");
            if (target == "notice") break;
            NoticePanel::instance()->onCloseBtnClicked();
            report("closed");
        }
        if (watch->loginDrawn) {
            report("login");
            break;
        }
    }
    // The files the process has mapped: its program, the libraries, the fonts.
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> mapped;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) mapped.insert(line.substr(slash));
    }
    std::string list;
    for (const std::string& f : mapped) list += "map " + f + "\n";
    if (::write(kReportFd, list.data(), list.size()) < 0) std::_Exit(3);
    platform::Log::flush();
    std::_Exit(0);  // what the process holds goes with it, as when the player quits
}

// ---- the benchmark's side ------------------------------------------------------------------------

struct Child {
    std::map<std::string, double> at;  // report -> monotonic time
    std::vector<std::string> mapped;   // files it had mapped at the end
    double end = 0;                    // when the benchmark read the target's report
    bool ok = false;
};

// This program's own file, to start it again as the client.
const std::string& self() {
    static const std::string path = fs::read_symlink("/proc/self/exe").string();
    return path;
}

// Starts this program as the client (or, with no target, as an empty start) and reads its
// reports until the target's, or until it ends.
Child spawnClient(const std::string& target, const std::string& writable, double& started) {
    int fds[2];
    Child c;
    if (::pipe(fds) != 0) return c;
    const std::string logFile = writable + "client-stderr.log";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_adddup2(&fa, fds[1], kReportFd);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> args = {self(), "--client", target.empty() ? "none" : target, writable};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    started = monotonic();
    const int rc = posix_spawn(&pid, self().c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return c;
    }
    std::string got;
    char buf[4096];
    while (true) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
        if (!target.empty() && c.end == 0 && got.find(target + " ") != std::string::npos && got.back() == '\n')
            c.end = monotonic();  // then the list of mapped files, until the child is gone
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (target.empty()) c.end = monotonic();
    std::istringstream in(got);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("map ")) {
            c.mapped.push_back(line.substr(4));
            continue;
        }
        const auto space = line.find(' ');
        if (space != std::string::npos) c.at[line.substr(0, space)] = std::strtod(line.c_str() + space + 1, nullptr);
    }
    c.ok = target.empty() ? WIFEXITED(status) : c.at.count(target) > 0;
    return c;
}

struct Watched {
    std::string folder;
    bool withSubfolders;
};

// Every file opened in the folders while `run` runs, seen through inotify.
std::vector<std::string> filesOpened(const std::vector<Watched>& roots, const std::function<void()>& run) {
    const int in = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    std::map<int, std::string> dirs;
    for (const Watched& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root.folder, ec)) continue;
        auto watch = [&](const fs::path& d) {
            const int w = inotify_add_watch(in, d.c_str(), IN_OPEN);
            if (w >= 0) dirs[w] = d.string();
        };
        watch(root.folder);
        if (!root.withSubfolders) continue;
        for (auto it = fs::recursive_directory_iterator(root.folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_directory(ec)) watch(it->path());
    }
    run();
    std::set<std::string> seen;
    std::vector<std::string> out;
    alignas(inotify_event) char buf[64 * 1024];
    while (true) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n <= 0) break;
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len > 0 && !(e->mask & IN_ISDIR) && dirs.count(e->wd)) {
                const std::string file = (fs::path(dirs[e->wd]) / e->name).string();
                if (seen.insert(file).second) out.push_back(file);
            }
            p += sizeof(inotify_event) + e->len;
        }
    }
    ::close(in);
    return out;
}

// The files read whole, each once, as cat reads them: read ahead sequentially, 128 KiB at a time.
double rawRead(const std::vector<std::string>& files) {
    static std::vector<char> buf(128 * 1024);
    const double t0 = monotonic();
    for (const std::string& f : files) {
        const int fd = ::open(f.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        while (::read(fd, buf.data(), buf.size()) > 0) {
        }
        ::close(fd);
    }
    return monotonic() - t0;
}

// cat itself over the same files, its own start included; 0 when it cannot run.
double catRead(const std::vector<std::string>& files) {
    std::vector<char*> argv = {const_cast<char*>("cat")};
    for (const std::string& f : files) argv.push_back(const_cast<char*>(f.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const double t0 = monotonic();
    const int rc = posix_spawnp(&pid, "cat", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return 0;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return monotonic() - t0;
}

// One version request to the stand-in over a fresh connection, reply read to its end.
double bareRoundTrip(int port) {
    const double t0 = monotonic();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string req = fmt::format(
            "POST /version?rnd=1&channel=1&deviceType=unknown&uniqueCode=1&openid= HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n"
            "Accept: */*\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
            port);
        if (::send(fd, req.data(), req.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(req.size())) {
            char buf[4096];
            while (::recv(fd, buf, sizeof buf, 0) > 0) {
            }
        }
    }
    ::close(fd);
    return monotonic() - t0;
}

struct Peer {
    standin::WebService web;
    std::string writable;
    std::map<std::string, std::vector<std::string>> files;  // by target

    Peer() {
        platform::Log::setEcho(false);
        if (web.start(0) <= 0) return;
        writable = (fs::temp_directory_path() / fmt::format("velmora-startup-bench-{}", ::getpid())).string() + "/";
        fs::create_directories(writable + "res/normal");
        // The build file of the installed client, pointed at this stand-in, the update off.
        std::ofstream(writable + "res/normal/platform.json")
            << fmt::format(R"({{"web": "{}", "channel": 1, "downloadUrl": "{}", "active": 0, "desktopUpdate": false}})",
                           web.base(), web.cdnBase(1));
    }
    ~Peer() {
        web.stop();
        std::error_code ec;
        fs::remove_all(writable, ec);
    }

    const std::vector<std::string>& filesFor(const std::string& target) {
        auto it = files.find(target);
        if (it != files.end()) return it->second;
        // The client's data files, as its folders see them opened (nothing else opens files in
        // them meanwhile), and the files the process has mapped: the program, the libraries, the
        // fonts.
        const std::vector<Watched> roots = {{VELMORA_RES_DIR, true}, {writable, true}};
        double started = 0;
        Child c;
        auto found = filesOpened(roots, [&] { c = spawnClient(target, writable, started); });
        std::erase_if(found, [](const std::string& f) { return f.ends_with("client-stderr.log"); });
        for (const std::string& f : c.mapped)
            if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        return files[target] = found;
    }
};

Peer& peer() {
    static Peer p;
    return p;
}

void runStartUp(benchmark::State& state, const std::string& target) {
    Peer& p = peer();
    if (p.writable.empty()) {
        state.SkipWithError("the stand-in web service did not start");
        return;
    }
    const auto& files = p.filesFor(target);
    std::vector<std::string> data;  // what the client itself reads, apart from the program and its libraries
    for (const std::string& f : files)
        if (f.starts_with(VELMORA_RES_DIR) || f.starts_with(p.writable) || f.starts_with("/usr/share/fonts/"))
            data.push_back(f);
    double path = 0, bound = 0, read = 0, dataRead = 0, cat = 0, trip = 0, hold = 0, toMain = 0, toLaunched = 0,
           toFrame0 = 0, toNotice = 0, floor = 0;
    for (auto _ : state) {
        const double r = rawRead(files), h = bareRoundTrip(p.web.port());
        dataRead += rawRead(data);
        cat += catRead(files);
        double started = 0;
        const Child c = spawnClient(target, p.writable, started);
        if (!c.ok) {
            state.SkipWithError(("the client did not reach the " + target).c_str());
            break;
        }
        double emptyStart = 0;
        const Child e = spawnClient("", p.writable, emptyStart);
        const double t = c.end - started;
        // The update tick's hold, from the notice closed to the game's start.
        const double held = c.at.count("game_start") && c.at.count("closed") ? c.at.at("game_start") - c.at.at("closed") : 0;
        state.SetIterationTime(t);
        path += t - held;
        hold += held;
        read += r;
        trip += h;
        bound += r + h;
        toMain += c.at.at("main") - started;
        toLaunched += c.at.at("launched") - started;
        toFrame0 += c.at.at("frame0") - started;
        toNotice += c.at.count("notice") ? c.at.at("notice") - started : 0;
        floor += e.end - emptyStart;
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["data_files"] = static_cast<double>(data.size());
    state.counters["bound_ms"] = bound * 1000 / n;
    state.counters["raw_read_ms"] = read * 1000 / n;
    state.counters["cat_ms"] = cat * 1000 / n;
    state.counters["data_read_ms"] = dataRead * 1000 / n;
    state.counters["frame0_end_at_ms"] = toFrame0 * 1000 / n;
    state.counters["round_trip_ms"] = trip * 1000 / n;
    // Without the tick's hold, which the update procedure prescribes.
    state.counters["ratio"] = bound > 0 ? path / bound : 0;
    state.counters["goal_ratio"] = 2;
    state.counters["main_at_ms"] = toMain * 1000 / n;
    state.counters["launched_at_ms"] = toLaunched * 1000 / n;
    if (target == "login") {
        state.counters["notice_at_ms"] = toNotice * 1000 / n;
        state.counters["tick_hold_ms"] = hold * 1000 / n;
        state.counters["without_hold_ms"] = path * 1000 / n;
    }
    state.counters["empty_start_ms"] = floor * 1000 / n;
}

void BM_StartUpToTheNotice(benchmark::State& state) { runStartUp(state, "notice"); }
BENCHMARK(BM_StartUpToTheNotice)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_StartUpToTheLoginScreen(benchmark::State& state) { runStartUp(state, "login"); }
BENCHMARK(BM_StartUpToTheLoginScreen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--client") == 0) {
        if (std::strcmp(argv[2], "none") == 0) return 0;  // an empty start: loaded, nothing run
        return runClient(argv[2], argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
