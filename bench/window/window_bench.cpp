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

#include "Scenario.h"
#include "Server.h"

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
#include "support/Xvfb.h"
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
    explicit Client(bool newPlayer) {
        platform::setClock(&m_clock);
        engine::Director::instance().reset();
        std::string tmpl = (std::filesystem::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        m_writable = tmpl + "/";
        platform::FileSystem::setWritablePath(m_writable);

        std::string error;
        auto scenario = standin::loadScenario(VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json", &error);
        if (!scenario) std::abort();
        if (newPlayer) scenario->raw["tutorial"] = {{"newPlayer", true}};
        m_server = std::make_unique<standin::Server>(std::move(*scenario));
        standin::registerAllReplies(*m_server);
        if (!m_server->listen(0)) std::abort();

        engine::WindowOptions o;
        o.softwareRenderer = true;
        m_window = engine::installWindowBackend(o);
        if (!m_window) {
            std::fprintf(stderr, "bench_window: no window\n");
            std::abort();
        }
        // Start-up's web requests are left out: the game starts at the first frame.
        Velmora::setStartUpStandIn([] {
            engine::Director::instance().scheduler().scheduleOnce(
                [](double) { EventManager::dispatchGameEvent(EventDefines::GAME_START); }, 0);
        });
        Velmora::launch(includes);
        frames(1);
        IODefines::Values& io = IODefines::values();
        io.server_ip = "127.0.0.1";
        io.server_port = m_server->port();
        io.uid = m_server->uid();
        io.secret = m_server->secret();
        GameLogin();
        until([] { return BaseScene::shown() && SceneSystem::currentUIAs<BaseUI>(); }, "the harbour");
        frames(60);
    }
    ~Client() {
        Velmora::shutdown();
        engine::Director::instance().reset();
        includes();
        Velmora::shutdown();
        MainScene::load();
        m_window.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_writable, ec);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Director::instance().runFrames(1);
            m_server->poll(0);
        }
    }
    void until(const std::function<bool()>& cond, const char* what) {
        for (int i = 0; i < 30 * 600 && !cond(); ++i) frames(1);
        if (!cond()) {
            std::fprintf(stderr, "bench_window: %s never came\n", what);
            std::abort();
        }
    }

private:
    platform::TestClock m_clock;
    std::string m_writable;
    std::unique_ptr<standin::Server> m_server;
    std::shared_ptr<engine::SdlWindow> m_window;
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
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        std::string why;
        if (!xvfb.start(&why)) {
            std::fprintf(stderr, "bench_window: no display and no X server: %s\n", why.c_str());
            return 1;
        }
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
