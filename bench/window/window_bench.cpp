// Frame cost of the whole client in a real window, drawn by the renderer the client picks for
// itself on this machine (the window's default, as the program opens it), on a private X server
// when there is no display: the client launched from its module list, logged in to the in-process
// stand-in game server as the sample player, each screen reached as the player reaches it, with
// taps where its buttons are drawn. Measured screens:
//   harbour         the harbour with its HUD;
//   chat            the chat's world channel with its history, opened from the HUD;
//   event_grid      the HUD's grid of timed events, unfolded;
//   welfare         the welfare centre, opened from the HUD;
//   stage_list      the first campaign's stage list, from the campaign map past its opening talk;
//   level_up        the level-up popup over the harbour (its dimmed screen, after its entrance);
//   tutorial_talk   a new player's first tutorial step: the guide's dialogue over the dimmed harbour.
// Each iteration is one frame (input, timers, actions, draw, present). Reported: the process's CPU
// time per frame in ms ("cpu_ms_per_frame"; the X server's work is not in it, the threads of an
// OpenGL software rasterizer are) against the budget of one frame at 30 fps ("budget_ms", 33.3),
// the share of that budget used, and as the label the renderer that drew.
// With VELMORA_BENCH_SHOTS=DIR each screen's first measured frame is saved there as NAME.png.

#include "../support/BenchClient.h"

#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "engine/Director.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "harbour/BaseUI.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "profile/PlayerLevelUpPanel.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "social/RadioSystem.h"
#include "support/TapCheck.h"
#include "../support/Display.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "toolkit/BasePanel.h"
#include "tutorial/TutorialOverlay.h"
#include "welfare/ActivityPanel.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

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
    // A press and release where the last frame drew the widget, then a few frames.
    void tap(engine::Node* widget, const char* what) {
        if (!widget) fail(what);
        engine::Director::instance().measureDrawn();
        const auto at = testsupport::clickPoint(widget);
        if (!at) fail(what);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(*at);
        touch.ended(*at);
        frames(2);
    }
    static BaseUI* hud() { return SceneSystem::currentUIAs<BaseUI>(); }
    std::string renderer() const {
        SDL_RendererInfo info{};
        return m_window && SDL_GetRendererInfo(m_window->sdlRenderer(), &info) == 0 && info.name ? info.name : "?";
    }

private:
    [[noreturn]] static void fail(const char* what) {
        std::fprintf(stderr, "bench_window: nothing drawn to tap for %s\n", what);
        std::abort();
    }
    benchsupport::BenchClient::Options options(bool newPlayer) {
        benchsupport::BenchClient::Options o;
        o.name = "bench_window";
        if (newPlayer) o.adjust = [](standin::Scenario& s) { s.raw["tutorial"] = {{"newPlayer", true}}; };
        o.beforeLaunch = [this] {
            m_window = engine::installWindowBackend(engine::WindowOptions{});  // as the program opens it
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

// A node of that name under the running scene; null when none.
engine::Node* named(std::string_view name) {
    engine::Node* scene = engine::Director::instance().runningScene();
    return scene ? scene->findChild(name) : nullptr;
}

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
    state.SetLabel("renderer " + client.renderer());
}

void BM_Harbour(benchmark::State& state) {
    Client client(false);
    measure(state, client, "harbour");
}
BENCHMARK(BM_Harbour)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Chat(benchmark::State& state) {
    Client client(false);
    client.until([] { return RadioSystem::getRunFlag() && ChatOptData::getWorldChat().size() >= 5; }, "the chat history");
    client.tap(Client::hud()->widget("bottomLeft", "btn_chat/btn_chat"), "the chat button");
    client.until([] { return ChatPanel::instance() != nullptr; }, "the chat");
    client.frames(60);
    measure(state, client, "chat");
}
BENCHMARK(BM_Chat)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_EventGrid(benchmark::State& state) {
    Client client(false);
    client.until([] { return Client::hud()->widget("topLeft", "btn_limt_active")->isVisibleInTree(); }, "the events");
    client.tap(Client::hud()->widget("topLeft", "btn_limt_active/btn"), "the events' toggle");
    client.frames(40);
    measure(state, client, "event_grid");
}
BENCHMARK(BM_EventGrid)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Welfare(benchmark::State& state) {
    Client client(false);
    client.tap(toolkit::findWidget<engine::Button>(Client::hud()->widget("bottomRight", "btn_huodong"), "btn"),
               "the welfare button");
    client.until([] { return ActivityPanel::isopen() && LoadingFrame::overlay() == nullptr; }, "the welfare centre");
    client.frames(15);
    measure(state, client, "welfare");
}
BENCHMARK(BM_Welfare)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_StageList(benchmark::State& state) {
    Client client(false);
    client.tap(Client::hud()->widget("bottomRight", "btn_campaign/btn_campaign"), "the campaign button");
    client.until([] { return MainWorldCampaignScene::shown() && MainWorldCampaignScene::getGuidestep(); }, "the map");
    client.frames(10);
    client.tap(MainWorldCampaignScene::getGuidestep(), "the first campaign");
    // A campaign opened for the first time starts with its talk: each tap shows the next line.
    for (int line = 0; line < 20 && !MainWorldStageSelectNormalPanel::shown(); ++line) {
        client.until([] { return MainWorldStageSelectNormalPanel::shown() || named("talkDim"); }, "the stage list or talk");
        client.frames(5);
        if (engine::Node* dim = named("talkDim")) client.tap(dim, "the talk");
    }
    client.until([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }, "the stage list");
    client.frames(10);
    measure(state, client, "stage_list");
}
BENCHMARK(BM_StageList)->Unit(benchmark::kMillisecond)->MinTime(3.0);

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
