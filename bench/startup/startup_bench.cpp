// Start-up of the client as the player starts it: the real program (app/velmora), headless and in
// a window (on a private X server when there is no display), against the stand-in web service run
// here, from the process start to the first frame that draws the notice, the first screen the
// player acts on (the program's --until-drawn, on the notice's button, says when: it writes a line
// the benchmark reads as it comes).
//
// Side by side in the same run with its floor: what such a start cannot do without, as a process
// of its own (bench_startup_floor, and bench_startup_floor_window in a window): a process started
// that reads what the program read on the way, as cat reads files, opens and sets up libcurl as the
// client does (the design's HTTP library, which the first request needs), makes one HTTP round
// trip to the same stand-in, and in a window first opens a bare SDL window as the client opens its
// own and shows one frame. What it reads: of each file the program had mapped (its program,
// libraries and fonts, seen in its /proc maps until the notice came) the pages it had resident at
// the notice, as its page map gives them, and each data file it opened (seen by watching their
// folders) whole. Goal: at most 1.5 times the floor headless, 1.3 times in a window ("ratio", the
// median of the runs' own ratios; the times are medians too). Also reported, as the floor's parts
// measured apart: the raw read in this process, the data files and fonts alone, cat itself over
// the same files, the round trip, libcurl opened in a process of its own (bench_curl_open) and the
// bare window (bench_bare_window); and how many libraries the program had mapped by then, what
// the floor reads and what the program had resident at the notice, and the program's empty start
// (--help: loaded, nothing run).
//
// The window's X server, when this starts its own, keeps its state when its last client goes
// (-noreset): the floor and the program, started one after the other, meet the same ready server,
// and neither start pays for a reset after the other's exit.
//
// In a window, the pages the bare window itself had resident of a file at its frame (SDL, the X
// libraries, the C library) are left out of what the floor reads: its own window already maps them.
//
// --vs=PROGRAM starts another build of the program in the same iterations, in turn first and
// second, against the same stand-in and floor ("vs_" figures): the figures of two builds taken side
// by side, as the machine's load drifts alike for both.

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

std::string curlOpen() { return (fs::read_symlink("/proc/self/exe").parent_path() / "bench_curl_open").string(); }

std::string floorProgram(bool window) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / (window ? "bench_startup_floor_window" : "bench_startup_floor"))
        .string();
}

// The files a process has mapped now.
void addMapped(pid_t pid, std::set<std::string>& out) {
    std::ifstream maps(fmt::format("/proc/{}/maps", pid));
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos) out.insert(line.substr(slash));
    }
}

// Bytes of a file, from an offset.
struct Extent {
    off_t offset = 0;
    std::size_t length = 0;
};
using Extents = std::map<std::string, std::vector<Extent>>;  // by file

// The pages of its mapped files that the process has resident now, from its maps and page map
// (whose present bit needs no privilege), runs of neighbouring pages joined.
Extents residentPages(pid_t pid) {
    Extents out;
    const long page = ::sysconf(_SC_PAGESIZE);
    const int pagemap = ::open(fmt::format("/proc/{}/pagemap", pid).c_str(), O_RDONLY | O_CLOEXEC);
    if (pagemap < 0 || page <= 0) return out;
    std::ifstream maps(fmt::format("/proc/{}/maps", pid));
    std::vector<uint64_t> entries;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        unsigned long start = 0, end = 0, offset = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx %*s %lx", &start, &end, &offset) != 3 || end <= start) continue;
        const std::size_t pages = (end - start) / static_cast<unsigned long>(page);
        entries.resize(pages);
        const off_t at = static_cast<off_t>(start / static_cast<unsigned long>(page) * sizeof(uint64_t));
        const ssize_t got = ::pread(pagemap, entries.data(), pages * sizeof(uint64_t), at);
        if (got <= 0) continue;
        std::vector<Extent>& runs = out[line.substr(slash)];
        for (std::size_t i = 0; i < static_cast<std::size_t>(got) / sizeof(uint64_t); ++i) {
            if (!(entries[i] >> 63 & 1)) continue;
            const off_t o = static_cast<off_t>(offset + i * static_cast<unsigned long>(page));
            if (!runs.empty() && runs.back().offset + static_cast<off_t>(runs.back().length) == o)
                runs.back().length += static_cast<std::size_t>(page);
            else
                runs.push_back({o, static_cast<std::size_t>(page)});
        }
    }
    ::close(pagemap);
    // One file mapped more than once: its runs in order, overlaps read once.
    for (auto& [file, runs] : out) {
        std::sort(runs.begin(), runs.end(), [](const Extent& a, const Extent& b) { return a.offset < b.offset; });
        std::vector<Extent> joined;
        for (const Extent& e : runs) {
            if (!joined.empty() && e.offset <= joined.back().offset + static_cast<off_t>(joined.back().length)) {
                const off_t endAt = std::max(joined.back().offset + static_cast<off_t>(joined.back().length),
                                             e.offset + static_cast<off_t>(e.length));
                joined.back().length = static_cast<std::size_t>(endAt - joined.back().offset);
            } else {
                joined.push_back(e);
            }
        }
        runs = std::move(joined);
    }
    return out;  // a file mapped with nothing resident has no runs: none of it was read
}

// The runs of `a` that `b` does not cover; both sorted, without overlaps.
std::vector<Extent> without(const std::vector<Extent>& a, const std::vector<Extent>& b) {
    std::vector<Extent> out;
    for (const Extent& e : a) {
        off_t from = e.offset;
        const off_t to = e.offset + static_cast<off_t>(e.length);
        for (const Extent& x : b) {
            const off_t xTo = x.offset + static_cast<off_t>(x.length);
            if (xTo <= from || x.offset >= to) continue;
            if (x.offset > from) out.push_back({from, static_cast<std::size_t>(x.offset - from)});
            from = std::max(from, xTo);
        }
        if (from < to) out.push_back({from, static_cast<std::size_t>(to - from)});
    }
    return out;
}

// The process's resident size now, in MiB.
double residentMiB(pid_t pid) {
    std::ifstream in(fmt::format("/proc/{}/status", pid));
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

struct Run {
    double started = 0, reached = 0;  // monotonic
    bool ok = false;
    std::set<std::string> mapped;  // when watched: every file it had mapped up to the notice
    Extents resident;              // when watched: what it had resident of them at the notice
    double residentMiB = 0;        // when watched: its resident size at the notice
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
            if (watch) {
                r.resident = residentPages(pid);
                r.residentMiB = residentMiB(pid);
            }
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

// What to read of a file: the whole, or its extents.
struct Read {
    std::string file;
    bool whole = true;
    std::vector<Extent> extents;
};

std::size_t bytesOf(const std::vector<Read>& reads) {
    std::size_t n = 0;
    for (const Read& r : reads) {
        std::error_code ec;
        if (r.whole) n += static_cast<std::size_t>(fs::file_size(r.file, ec));
        for (const Extent& e : r.extents) n += e.length;
    }
    return n;
}

// The files read, each once, as cat reads them: read ahead sequentially, 128 KiB at a time, the
// extents of each in order.
double rawRead(const std::vector<Read>& reads) {
    static std::vector<char> buf(128 * 1024);
    const double t0 = monotonic();
    for (const Read& r : reads) {
        const int fd = ::open(r.file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
        if (r.whole) {
            while (::read(fd, buf.data(), buf.size()) > 0) {
            }
        }
        for (const Extent& e : r.extents) {
            for (std::size_t done = 0; done < e.length;) {
                const ssize_t n = ::pread(fd, buf.data(), std::min(buf.size(), e.length - done),
                                          e.offset + static_cast<off_t>(done));
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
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

// What one program reads on its way to the notice, headless or in a window.
struct Reads {
    std::vector<Read> all;
    std::vector<std::string> files;  // the same files, for cat
    std::string list;                // the same reads, for the floor's process
    int libraries = 0;
    double residentMiB = 0;
};

struct Peer {
    standin::WebService web;
    std::string writable;
    std::map<std::pair<std::string, bool>, Reads> reads;  // by program and window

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

    const Reads& readsFor(const std::string& exe, bool window) {
        auto it = reads.find({exe, window});
        if (it != reads.end()) return it->second;
        // The client's data files, as its folders see them opened (nothing else opens files in
        // them meanwhile), and the files the process has mapped: the program, the libraries, the
        // fonts. Of a mapped file, what it had resident at the notice; of a file it only opened,
        // or mapped and let go before the notice, the whole.
        Run run;
        auto found = filesOpened({VELMORA_RES_DIR, writable},
                                 [&] { run = runProgram(args(window), reachedLine(), true, exe); });
        // In a window, what the bare window had resident of the same files at its frame is its
        // own start's already (SDL, the X libraries, the C library): the floor does not read it twice.
        if (window) {
            const Run bare = runProgram({}, "bare window: frame shown", true, bareWindow());
            for (auto& [file, runs] : run.resident)
                if (const auto b = bare.resident.find(file); b != bare.resident.end()) runs = without(runs, b->second);
        }
        for (const std::string& f : run.mapped)
            if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        std::error_code ec;
        std::erase_if(found, [&](const std::string& f) { return !fs::is_regular_file(f, ec); });
        Reads r;
        for (const std::string& f : found) {
            const auto at = run.resident.find(f);
            if (at == run.resident.end()) r.all.push_back({f, true, {}});
            else r.all.push_back({f, false, at->second});
        }
        r.files = found;
        r.list = writable + fmt::format("floor-reads-{}-{}.txt", reads.size(), window ? "window" : "headless");
        std::ofstream list(r.list);
        for (const Read& f : r.all) {
            if (f.whole) list << "0 -1 " << f.file << "\n";
            for (const Extent& e : f.extents) list << e.offset << " " << e.length << " " << f.file << "\n";
        }
        r.libraries = static_cast<int>(std::count_if(run.mapped.begin(), run.mapped.end(), isLibrary));
        r.residentMiB = run.residentMiB;
        return reads[{exe, window}] = r;
    }
};

Peer& peer() {
    static Peer p;
    return p;
}

std::string g_vs;  // --vs: another build of the program, started beside this one

// The figures of one program over the iterations.
struct Figures {
    std::vector<double> path, bound, read, dataRead, cat, ratio, empty;
};

// One start of the program to the notice, with its floor's process started just before it. False
// when either did not get there.
bool startOnce(const std::string& exe, bool window, const Reads& r, const std::vector<Read>& data, Figures& f,
               double* t = nullptr) {
    f.read.push_back(rawRead(r.all));
    f.dataRead.push_back(rawRead(data));
    f.cat.push_back(catRead(r.files));
    const Run floor = runProgram({r.list, std::to_string(peer().web.port())}, "floor: done", false, floorProgram(window));
    if (!floor.ok) return false;
    const Run c = runProgram(peer().args(window), Peer::reachedLine(), false, exe);
    if (!c.ok) return false;
    const Run e = runProgram({"--help"}, "", false, exe);
    const double took = c.reached - c.started, bound = floor.reached - floor.started;
    if (t) *t = took;
    f.path.push_back(took);
    f.bound.push_back(bound);
    f.ratio.push_back(took / bound);
    f.empty.push_back(e.reached - e.started);
    return true;
}

// What of the files the client itself reads, apart from the program and its libraries.
std::vector<Read> dataOf(const Reads& r, const std::string& writable) {
    std::vector<Read> data;
    for (const Read& f : r.all)
        if (f.file.starts_with(VELMORA_RES_DIR) || f.file.starts_with(writable) || f.file.starts_with("/usr/share/fonts/"))
            data.push_back(f);
    return data;
}

void report(benchmark::State& state, const std::string& prefix, const Figures& f, const Reads& r,
            const std::vector<Read>& data) {
    auto ms = [](std::vector<double> v) { return median(std::move(v)) * 1000; };
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters[prefix + "files"] = static_cast<double>(r.all.size());
    state.counters[prefix + "libraries"] = r.libraries;
    state.counters[prefix + "data_files"] = static_cast<double>(data.size());
    state.counters[prefix + "read_MiB"] = static_cast<double>(bytesOf(r.all)) / kMiB;
    state.counters[prefix + "resident_at_notice_MiB"] = r.residentMiB;
    state.counters[prefix + "floor_ms"] = ms(f.bound);
    state.counters[prefix + "raw_read_ms"] = ms(f.read);
    state.counters[prefix + "cat_ms"] = ms(f.cat);
    state.counters[prefix + "data_read_ms"] = ms(f.dataRead);
    state.counters[prefix + "notice_at_ms"] = ms(f.path);
    state.counters[prefix + "ratio"] = median(f.ratio);
    state.counters[prefix + "empty_start_ms"] = ms(f.empty);
}

void runStartUp(benchmark::State& state, bool window) {
    Peer& p = peer();
    if (p.writable.empty()) {
        state.SkipWithError("the stand-in web service did not start");
        return;
    }
    const std::string exe = program();
    const Reads& reads = p.readsFor(exe, window);
    const std::vector<Read> data = dataOf(reads, p.writable);
    const Reads* vsReads = g_vs.empty() ? nullptr : &p.readsFor(g_vs, window);
    const std::vector<Read> vsData = vsReads ? dataOf(*vsReads, p.writable) : std::vector<Read>{};
    // Medians: the machine is shared, and a run now and then waits for a processor.
    Figures mine, theirs;
    std::vector<double> trip, bare, curl;
    int iteration = 0;
    for (auto _ : state) {
        trip.push_back(bareRoundTrip(p.web.port()));
        if (const Run c = runProgram({}, "curl open: done", false, curlOpen()); c.ok) curl.push_back(c.reached - c.started);
        if (window) {
            const Run b = runProgram({}, "bare window: frame shown", false, bareWindow());
            if (!b.ok) {
                state.SkipWithError("the bare SDL window did not show its frame");
                return;
            }
            bare.push_back(b.reached - b.started);
        }
        // With another build beside it, each goes first in every other iteration.
        double t = 0;
        const bool vsFirst = vsReads && iteration++ % 2 == 1;
        if (vsFirst && !startOnce(g_vs, window, *vsReads, vsData, theirs)) {
            state.SkipWithError("the other program did not draw the notice");
            return;
        }
        if (!startOnce(exe, window, reads, data, mine, &t)) {
            state.SkipWithError("the program did not draw the notice, or its floor did not finish");
            return;
        }
        if (vsReads && !vsFirst && !startOnce(g_vs, window, *vsReads, vsData, theirs)) {
            state.SkipWithError("the other program did not draw the notice");
            return;
        }
        state.SetIterationTime(t);
    }
    auto ms = [](std::vector<double> v) { return median(std::move(v)) * 1000; };
    report(state, "", mine, reads, data);
    if (vsReads) report(state, "vs_", theirs, *vsReads, vsData);
    state.counters["round_trip_ms"] = ms(trip);
    state.counters["libcurl_open_ms"] = ms(curl);
    if (window) state.counters["bare_window_ms"] = ms(bare);
    state.counters["goal_ratio"] = window ? 1.3 : 1.5;
}

void BM_StartUpToTheNotice(benchmark::State& state) { runStartUp(state, false); }
BENCHMARK(BM_StartUpToTheNotice)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

void BM_StartUpToTheNoticeInAWindow(benchmark::State& state) { runStartUp(state, true); }
BENCHMARK(BM_StartUpToTheNoticeInAWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    // --vs=PROGRAM is ours; the rest is the benchmark library's.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--vs=", 5) == 0) g_vs = fs::absolute(argv[i] + 5).lexically_normal().string();
        else argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const std::string& exe : {program(), g_vs}) {
        if (!exe.empty() && ::access(exe.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "bench_startup: the program is not built: %s\n", exe.c_str());
            return 1;
        }
    }
    // The window's display: the one this runs under, else a private X server that keeps its state
    // from one client to the next; no sound device.
    testsupport::Xvfb xvfb(true);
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
