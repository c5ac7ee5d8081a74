// Memory of the client as a player uses it, headless and in a window (opened as the program opens
// it, on a private X server when there is no display): launched from its module list, logged in
// to the in-process stand-in game server as the sample player (at a level past the tutorial's
// branches, with oil for every fight), in the harbour; then one stage fight after another from
// the stage list, each watched to its won screen, back to the harbour after each. Frames step the
// test clock by the frame interval lengthened a little, as the frames of a real loop overrun
// their time, so that animations pass through other values in each fight. Each way runs in a
// process of its own, so that neither counts what the other left.
// Reported: the resident size in the harbour, after the 2nd and after the 20th battle, the peaks
// of those battles (the peak is reset before each), the growth from the 2nd to the 20th, the fonts
// open (a font file at one size each) and the text the log keeps in memory. Beside the resident
// size, the client's own memory ("own"): the pages it made itself (its heap and other anonymous
// memory, and the shared memory of its window's picture), without the pages of the files it maps
// (program, libraries, fonts), which the kernel drops and reads back as other processes need the
// memory, so that they come and go with the machine's load rather than with the client. Goal:
// from the 2nd to the 20th battle the client's own memory grows by at most 1 % of what it was
// after the 2nd (the first battles load what every later one reuses), in a window as headless;
// the log's copy is bounded (kCaptureLines lines, kCaptureBytes bytes).

#include "../support/BenchClient.h"
#include "../support/Display.h"

#include "campaign/BattleOverWinPanel.h"
#include "engine/Font.h"
#include "platform/Log.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kBattles = 20;
constexpr int kEarlyBattle = 2;
constexpr double kGoalPct = 1;

bool g_display = false;  // a display for the window's run

// Resident size now and its peak, in MiB, from the kernel's account of the process.
double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}
// The client's own resident memory in MiB: its anonymous and shared pages, not those of files.
double ownMiB() { return statusMiB("RssAnon:") + statusMiB("RssShmem:"); }

// Starts a new peak from the current size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The log's in-memory copy: its text, in MiB (bounded by the log's capture limits).
double logMiB() {
    double bytes = 0;
    for (const std::string& l : platform::Log::captured()) bytes += static_cast<double>(l.size());
    return bytes / (1024.0 * 1024.0);
}

using Figures = std::map<std::string, double>;

// The harbour, then the battles one after another.
Figures playBattles(bool window) {
    platform::Log::setEcho(false);
    Figures out;
    resetPeak();
    benchsupport::BenchClient::Options o;
    o.name = "bench_memory";
    o.window = window;
    o.adjust = benchsupport::BenchClient::pastTheTutorialBranches;
    o.yieldEvery = 4;
    o.frameJitter = 0.05;
    benchsupport::BenchClient client(o);
    out["harbour_peak_MiB"] = statusMiB("VmHWM:");
    out["harbour_rss_MiB"] = statusMiB("VmRSS:");
    out["harbour_own_MiB"] = ownMiB();
    for (int battle = 1; battle <= kBattles; ++battle) {
        resetPeak();
        client.openStageList();
        client.fightFirstStage();
        client.until([] { return BattleOverWinPanel::instance() != nullptr; }, "the won screen");
        client.frames(30);
        client.backToHarbour();
        client.frames(60);
        if (battle == kEarlyBattle || battle == kBattles) {
            const std::string n = std::to_string(battle);
            out["battle" + n + "_peak_MiB"] = statusMiB("VmHWM:");
            out["after_battle" + n + "_rss_MiB"] = statusMiB("VmRSS:");
            out["after_battle" + n + "_own_MiB"] = ownMiB();
            out["after_battle" + n + "_log_MiB"] = logMiB();
            out["after_battle" + n + "_fonts_open"] = static_cast<double>(engine::Font::openFaces());
        }
    }
    const double early = out["after_battle" + std::to_string(kEarlyBattle) + "_rss_MiB"];
    const double late = out["after_battle" + std::to_string(kBattles) + "_rss_MiB"];
    out["growth_2_to_20_pct"] = early > 0 ? (late - early) / early * 100.0 : 0;
    const double earlyOwn = out["after_battle" + std::to_string(kEarlyBattle) + "_own_MiB"];
    const double lateOwn = out["after_battle" + std::to_string(kBattles) + "_own_MiB"];
    out["own_growth_2_to_20_pct"] = earlyOwn > 0 ? (lateOwn - earlyOwn) / earlyOwn * 100.0 : 0;
    out["goal_pct"] = kGoalPct;
    out["log_lines_kept"] = static_cast<double>(platform::Log::captured().size());
    out["log_lines_bound"] = static_cast<double>(platform::Log::kCaptureLines);
    return out;
}

// playBattles in a child process; false when it did not finish.
bool inChild(bool window, Figures& out) {
    int fds[2];
    if (::pipe(fds) != 0) return false;
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::close(fds[0]);
        std::string text;
        for (const auto& [name, value] : playBattles(window)) text += name + " " + std::to_string(value) + "\n";
        for (std::size_t at = 0; at < text.size();) {
            const ssize_t n = ::write(fds[1], text.data() + at, text.size() - at);
            if (n <= 0) ::_exit(1);
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    std::size_t at = 0;
    for (std::size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
        const std::string line = text.substr(at, nl - at);
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) out[line.substr(0, space)] = std::atof(line.c_str() + space + 1);
    }
    return !out.empty();
}

void BM_ClientMemoryHarbourAndBattles(benchmark::State& state, bool window) {
    for (auto _ : state) {
        if (window && !g_display) {
            state.SkipWithError("no display");
            return;
        }
        Figures f;
        if (!inChild(window, f)) {
            state.SkipWithError("the client's run did not finish");
            return;
        }
        for (const auto& [name, value] : f) state.counters[name] = value;
    }
}
BENCHMARK_CAPTURE(BM_ClientMemoryHarbourAndBattles, headless, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ClientMemoryHarbourAndBattles, window, true)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    testsupport::Xvfb xvfb;
    g_display = benchsupport::ensureDisplay(xvfb, "bench_memory");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
