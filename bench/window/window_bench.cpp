// Frame cost of the whole client in a real window, drawn by the renderer the client picks for
// itself on this machine (the window's default, as the program opens it), on a private X server
// when there is no display: the client launched from its module list, logged in to the in-process
// stand-in game server as the sample player, with the stand-in's web service answering, each
// screen reached as the player reaches it, with taps where its buttons are drawn. Measured
// screens:
//   harbour         the harbour with its HUD;
//   chat            the chat's world channel with its history, opened from the HUD;
//   event_grid      the HUD's grid of timed events, unfolded;
//   welfare         the welfare centre, opened from the HUD;
//   stage_list      the first campaign's stage list, from the campaign map past its opening talk;
//   battle          the first stage's fight from that list, past its opening, while the ships fire
//                   (once won, the next fight, reached unmeasured), by a player whose level-ups
//                   start no tutorial branch;
//   camp_battle_map the camp battle's port map with its HUD, opened from the harbour during a battle;
//   level_up        the level-up popup over the harbour (its dimmed screen, after its entrance);
//   tutorial_talk   a new player's first tutorial step: the guide's dialogue over the dimmed harbour.
// Each iteration is one frame (input, timers, actions, draw, present). Reported: the process's CPU
// time per frame in ms ("cpu_ms_per_frame"; the X server's work is not in it, the threads of an
// OpenGL software rasterizer are) against the budget of one frame at 30 fps ("budget_ms", 33.3),
// the share of that budget used, and as the label the renderer that drew.
// With VELMORA_BENCH_SHOTS=DIR each screen's first measured frame is saved there as NAME.png.

#include "../support/BenchClient.h"
#include "../support/Display.h"

#include "battle/BattleScene.h"
#include "campaign/BattleOverWinPanel.h"
#include "campbattle/CampBattleUI.h"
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
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "tutorial/TutorialOverlay.h"
#include "welfare/ActivityPanel.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>

namespace {

using benchsupport::BenchClient;

constexpr double kBudgetMs = 1000.0 / 30.0;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

BenchClient::Options inWindow(std::function<void(standin::Scenario&)> adjust = {}) {
    BenchClient::Options o;
    o.name = "bench_window";
    o.window = true;
    o.web = true;
    o.adjust = std::move(adjust);
    return o;
}

// Frames of the screen as it stands, one per iteration; `before` runs ahead of each, unmeasured.
void measure(benchmark::State& state, BenchClient& client, const char* name,
             const std::function<void()>& before = {}) {
    if (const char* dir = std::getenv("VELMORA_BENCH_SHOTS")) {
        auto& window = dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend());
        window.captureFrame(1, std::string(dir) + "/" + name + ".png");
        client.frames(1);
    }
    double cpu = 0;
    for (auto _ : state) {
        if (before) before();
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
    BenchClient client(inWindow());
    measure(state, client, "harbour");
}
BENCHMARK(BM_Harbour)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Chat(benchmark::State& state) {
    BenchClient client(inWindow());
    client.until([] { return RadioSystem::getRunFlag() && ChatOptData::getWorldChat().size() >= 5; }, "the chat history");
    client.tap(BenchClient::hud()->widget("bottomLeft", "btn_chat/btn_chat"), "the chat button");
    client.until([] { return ChatPanel::instance() != nullptr; }, "the chat");
    client.frames(60);
    measure(state, client, "chat");
}
BENCHMARK(BM_Chat)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_EventGrid(benchmark::State& state) {
    BenchClient client(inWindow());
    client.until([] { return BenchClient::hud()->widget("topLeft", "btn_limt_active")->isVisibleInTree(); }, "the events");
    client.tap(BenchClient::hud()->widget("topLeft", "btn_limt_active/btn"), "the events' toggle");
    client.frames(40);
    measure(state, client, "event_grid");
}
BENCHMARK(BM_EventGrid)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Welfare(benchmark::State& state) {
    BenchClient client(inWindow());
    client.tap(toolkit::findWidget<engine::Button>(BenchClient::hud()->widget("bottomRight", "btn_huodong"), "btn"),
               "the welfare button");
    client.until([] { return ActivityPanel::isopen() && LoadingFrame::overlay() == nullptr; }, "the welfare centre");
    client.frames(15);
    measure(state, client, "welfare");
}
BENCHMARK(BM_Welfare)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_StageList(benchmark::State& state) {
    BenchClient client(inWindow());
    client.openStageList();
    measure(state, client, "stage_list");
}
BENCHMARK(BM_StageList)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Battle(benchmark::State& state) {
    BenchClient client(inWindow(BenchClient::pastTheTutorialBranches));
    // The first stage's fight past its opening; once it is won, the next one (not measured).
    const auto fight = [&client] {
        client.openStageList();
        client.fightFirstStage();
        client.frames(static_cast<int>(30 * (BattleScene::SPEED_TITLE_DELAY + BattleScene::SPEED_TITLE_LENGTH)));
    };
    fight();
    measure(state, client, "battle", [&] {
        if (BattleScene::current() && !BattleOverWinPanel::instance()) return;
        state.PauseTiming();
        client.backToHarbour();
        fight();
        state.ResumeTiming();
    });
}
BENCHMARK(BM_Battle)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CampBattleMap(benchmark::State& state) {
    // 20:05 on Wednesday 7 January 2026 in the server's zone: five minutes into the camp battle.
    BenchClient client(inWindow([](standin::Scenario& s) { s.time = 1767744000 - 8 * 3600 + 20 * 3600 + 5 * 60; }));
    client.until([] {
        engine::Node* b = BenchClient::hud()->widget("topLeft", "btn_pacific");
        return b && b->isVisibleInTree();
    }, "the camp battle button");
    client.frames(10);
    client.tap(BenchClient::hud()->widget("topLeft", "btn_pacific/btn"), "the camp battle button");
    client.until([] { return CampBattleUI::getInstance() != nullptr && !LoadingFrame::overlay(); }, "the port map");
    client.frames(45);  // the map centres on the fleet's port
    measure(state, client, "camp_battle_map");
}
BENCHMARK(BM_CampBattleMap)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LevelUpOverHarbour(benchmark::State& state) {
    BenchClient client(inWindow());
    PlayerLevelUpPanel::create(PlayerOptData::getLevel() + 1);
    client.until([] { return PlayerLevelUpPanel::instance() != nullptr; }, "the level-up popup");
    client.frames(60);  // its entrance: the close button moves in
    measure(state, client, "level_up");
}
BENCHMARK(BM_LevelUpOverHarbour)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_TutorialTalk(benchmark::State& state) {
    BenchClient client(inWindow([](standin::Scenario& s) { s.raw["tutorial"] = {{"newPlayer", true}}; }));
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
