// Start-up of the client as the player starts it: the real program (app/velmora), headless and in
// a window (on a private X server when there is no display), against the stand-in web service run
// here, from the process start to the first frame that draws the notice, the first screen the
// player acts on (the program's --until-drawn, on the notice's button, says when: it writes a line
// the benchmark reads as it comes).
//
// Side by side in the same run with its bound: a raw read of the files the program reads on the
// way (the data files it opened, seen by watching their folders, and the files it had mapped, its
// program and libraries and fonts, read from its /proc maps until the notice came; the data files
// and fonts are also given apart), read as cat reads them, plus one bare HTTP round trip to the
// same stand-in, and in a window also a bare SDL window's start (bench_bare_window: the window
// opened as the client opens its own, one frame shown); cat itself over the same files is given
// beside it. Goal: at most 1.5 times the bound headless, 1.3 times in a window ("ratio", the
// median of the runs' own ratios; the times are medians too). Also reported:
// how many libraries the program had mapped by then, and the program's empty start (--help:
// loaded, nothing run).

#include "../../tools/standin/web/WebService.h"

#include "support/Xvfb.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The notice's button: the panel is built when the web service's reply is in, drawn a frame later.
constexpr const char* kNotice = "btn_yellow";

double monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string program() {
    return (fs::read_symlink("/proc/self/exe").parent_path() / ".." / "app" / "velmora").lexically_normal().string();
}

std::string bareWindow() { return (fs::read_symlink("/proc/self/exe").parent_path() / "bench_bare_window").string(); }

// The files a process has mapped now.
void addMapped(pid_t pid, std::set<std::string>& out) {
    std::ifstream maps(fmt::format("/proc/{}/maps", pid));
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) out.insert(line.substr(slash));
    }
}

struct Run {
    double started = 0, reached = 0;  // monotonic
    bool ok = false;
    std::set<std::string> mapped;  // when watched: every file it had mapped up to the notice
};

// Starts the program with the arguments and reads its output until the line that says the notice
// was drawn (or until it ends); with `watch`, its maps are read all the while.
Run runProgram(const std::vector<std::string>& extra, const std::string& until, bool watch,
               const std::string& exe = program()) {
    Run r;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {exe};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    r.started = monotonic();
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        return r;
    }
    std::string got;
    char buf[8192];
    while (true) {
        pollfd p{fds[0], POLLIN, 0};
        if (watch) addMapped(pid, r.mapped);
        if (::poll(&p, 1, watch ? 1 : -1) == 0) continue;
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
        if (!until.empty() && r.reached == 0 && got.find(until) != std::string::npos) {
            r.reached = monotonic();
            r.ok = true;
            ::kill(pid, SIGKILL);  // its way out is not start-up
        }
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (until.empty()) {
        r.reached = monotonic();
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return r;
}

// Every file opened in the folders while `run` runs, seen through inotify.
std::vector<std::string> filesOpened(const std::vector<std::string>& roots, const std::function<void()>& run) {
    const int in = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    std::map<int, std::string> dirs;
    for (const std::string& root : roots) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        auto watch = [&](const fs::path& d) {
            const int w = inotify_add_watch(in, d.c_str(), IN_OPEN);
            if (w >= 0) dirs[w] = d.string();
        };
        watch(root);
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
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

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool isLibrary(const std::string& f) { return f.find(".so") != std::string::npos; }

struct Peer {
    standin::WebService web;
    std::string writable;
    std::map<bool, std::vector<std::string>> files;  // by window
    std::map<bool, int> libraries;

    Peer() {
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

    std::vector<std::string> args(bool window) const {
        std::vector<std::string> a = {"--data", writable, "--until-drawn", kNotice};
        if (!window) a.emplace_back("--headless");
        return a;
    }
    static std::string reachedLine() { return fmt::format("velmora: {} drawn at frame", kNotice); }

    const std::vector<std::string>& filesFor(bool window) {
        auto it = files.find(window);
        if (it != files.end()) return it->second;
        // The client's data files, as its folders see them opened (nothing else opens files in
        // them meanwhile), and the files the process has mapped: the program, the libraries, the
        // fonts.
        Run run;
        auto found = filesOpened({VELMORA_RES_DIR, writable}, [&] { run = runProgram(args(window), reachedLine(), true); });
        for (const std::string& f : run.mapped)
            if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        std::error_code ec;
        std::erase_if(found, [&](const std::string& f) { return !fs::is_regular_file(f, ec); });
        libraries[window] = static_cast<int>(std::count_if(run.mapped.begin(), run.mapped.end(), isLibrary));
        return files[window] = found;
    }
};

Peer& peer() {
    static Peer p;
    return p;
}

void runStartUp(benchmark::State& state, bool window) {
    Peer& p = peer();
    if (p.writable.empty()) {
        state.SkipWithError("the stand-in web service did not start");
        return;
    }
    const auto& files = p.filesFor(window);
    std::vector<std::string> data;  // what the client itself reads, apart from the program and its libraries
    for (const std::string& f : files)
        if (f.starts_with(VELMORA_RES_DIR) || f.starts_with(p.writable) || f.starts_with("/usr/share/fonts/"))
            data.push_back(f);
    // Medians: the machine is shared, and a run now and then waits for a processor.
    std::vector<double> path, bound, read, dataRead, cat, trip, floor, ratio, bare;
    for (auto _ : state) {
        const double r = rawRead(files), h = bareRoundTrip(p.web.port());
        dataRead.push_back(rawRead(data));
        cat.push_back(catRead(files));
        double w = 0;
        if (window) {
            const Run b = runProgram({}, "bare window: frame shown", false, bareWindow());
            if (!b.ok) {
                state.SkipWithError("the bare SDL window did not show its frame");
                return;
            }
            w = b.reached - b.started;
            bare.push_back(w);
        }
        const Run c = runProgram(p.args(window), Peer::reachedLine(), false);
        if (!c.ok) {
            state.SkipWithError("the program did not draw the notice");
            return;
        }
        const Run e = runProgram({"--help"}, "", false);
        const double t = c.reached - c.started;
        state.SetIterationTime(t);
        path.push_back(t);
        read.push_back(r);
        trip.push_back(h);
        bound.push_back(w + r + h);
        ratio.push_back(t / (w + r + h));
        floor.push_back(e.reached - e.started);
    }
    auto ms = [](std::vector<double> v) { return median(std::move(v)) * 1000; };
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["libraries"] = p.libraries[window];
    state.counters["data_files"] = static_cast<double>(data.size());
    state.counters["bound_ms"] = ms(bound);
    state.counters["raw_read_ms"] = ms(read);
    state.counters["cat_ms"] = ms(cat);
    state.counters["data_read_ms"] = ms(dataRead);
    state.counters["round_trip_ms"] = ms(trip);
    state.counters["notice_at_ms"] = ms(path);
    if (window) state.counters["bare_window_ms"] = ms(bare);
    state.counters["ratio"] = median(ratio);
    state.counters["goal_ratio"] = window ? 1.3 : 1.5;
    state.counters["empty_start_ms"] = ms(floor);
}

void BM_StartUpToTheNotice(benchmark::State& state) { runStartUp(state, false); }
BENCHMARK(BM_StartUpToTheNotice)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_StartUpToTheNoticeInAWindow(benchmark::State& state) { runStartUp(state, true); }
BENCHMARK(BM_StartUpToTheNoticeInAWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (::access(program().c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_startup: the program is not built: %s\n", program().c_str());
        return 1;
    }
    // The window's display: the one this runs under, else a private X server; no sound device.
    testsupport::Xvfb xvfb;
    if (const char* d = std::getenv("DISPLAY"); !d || !*d) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        std::string why;
        if (!xvfb.start(&why)) std::fprintf(stderr, "bench_startup: no display for the window: %s\n", why.c_str());
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
