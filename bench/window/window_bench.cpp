// Frame cost of the whole client in a real window with SDL's software renderer (the one the
// window tests use, and the slowest a player's machine falls back to), on a private X server when
// there is no display: the client launched from its module list, logged in to the in-process
// stand-in game server as the sample player. Measured screens:
//   harbour         the harbour with its HUD;
//   level_up        the level-up popup over the harbour (its dimmed screen, after its entrance);
//   tutorial_talk   a new player's first tutorial step: the guide's dialogue over the dimmed harbour.
// Each iteration is one frame (input, timers, actions, draw, present). Reported: the process's CPU
// time per frame in ms ("cpu_ms_per_frame"; the X server's work is not in it) against the budget of
// one frame at 30 fps ("budget_ms", 33.3), and the share of that budget used.
// With VELMORA_BENCH_SHOTS=DIR each screen's first measured frame is saved there as NAME.png.

#include "../support/BenchClient.h"

#include "engine/Director.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/MainScene.h"
#include "game/Includes.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginSystem.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "profile/PlayerLevelUpPanel.h"
#include "../support/Display.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/Velmora.h"
#include "tutorial/TutorialOverlay.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr double kBudgetMs = 1000.0 / 30.0;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

class Client {
public:
    explicit Client(bool newPlayer) : m_run(options(newPlayer)) {}

    void frames(int n) { m_run.frames(n); }
    void until(const std::function<bool()>& cond, const char* what) { m_run.until(cond, what); }

private:
    benchsupport::BenchClient::Options options(bool newPlayer) {
        benchsupport::BenchClient::Options o;
        o.name = "bench_window";
        if (newPlayer) o.adjust = [](standin::Scenario& s) { s.raw["tutorial"] = {{"newPlayer", true}}; };
        o.beforeLaunch = [this] {
            engine::WindowOptions w;
            w.softwareRenderer = true;
            m_window = engine::installWindowBackend(w);
            if (!m_window) {
                std::fprintf(stderr, "bench_window: no window\n");
                std::abort();
            }
        };
        o.afterShutdown = [this] { m_window.reset(); };
        return o;
    }

    std::shared_ptr<engine::SdlWindow> m_window;  // before m_run: closed after the client's shutdown
    benchsupport::BenchClient m_run;
};

// Frames of the screen as it stands, one per iteration.
void measure(benchmark::State& state, Client& client, const char* name) {
    if (const char* dir = std::getenv("VELMORA_BENCH_SHOTS")) {
        auto& window = dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend());
        window.captureFrame(1, std::string(dir) + "/" + name + ".png");
        client.frames(1);
    }
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = cpuMs();
        client.frames(1);
        cpu += cpuMs() - t0;
    }
    const double perFrame = state.iterations() > 0 ? cpu / static_cast<double>(state.iterations()) : 0;
    state.counters["cpu_ms_per_frame"] = perFrame;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["of_budget_pct"] = perFrame / kBudgetMs * 100.0;
}

void BM_Harbour(benchmark::State& state) {
    Client client(false);
    measure(state, client, "harbour");
}
BENCHMARK(BM_Harbour)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LevelUpOverHarbour(benchmark::State& state) {
    Client client(false);
    PlayerLevelUpPanel::create(PlayerOptData::getLevel() + 1);
    client.until([] { return PlayerLevelUpPanel::instance() != nullptr; }, "the level-up popup");
    client.frames(60);  // its entrance: the close button moves in
    measure(state, client, "level_up");
}
BENCHMARK(BM_LevelUpOverHarbour)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_TutorialTalk(benchmark::State& state) {
    Client client(true);
    client.until([] { return TutorialManager::dialogueShown(); }, "the tutorial's dialogue");
    client.frames(15);
    measure(state, client, "tutorial_talk");
}
BENCHMARK(BM_TutorialTalk)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::Log::setEcho(false);
    testsupport::Xvfb xvfb;
    if (!benchsupport::ensureDisplay(xvfb, "bench_window")) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
