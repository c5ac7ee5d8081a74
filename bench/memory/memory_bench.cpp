// Memory of the headless client as a player uses it: launched from its module list, logged in to
// the in-process stand-in game server as the sample player, in the harbour; then one stage fight
// after another from the stage list, back to the harbour after each. Reported side by side in one
// run: the peak resident size in the harbour, during the first battle and during the fifth (the
// peak is reset between them), the resident size after each, and the text the log keeps in
// memory then. Goal: from the first battle to the fifth the size grows by no more than the log's
// copy, which is bounded (kCaptureLines lines, kCaptureBytes bytes), and nothing else.

#include "../support/BenchClient.h"

#include "battle/BattleScene.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/MainScene.h"
#include "toolkit/Velmora.h"
#include "game/Includes.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginSystem.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

// Resident size now and its peak, in MiB, from the kernel's account of the process.
double statusMiB(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + std::strlen(field)) / 1024.0;
    return 0;
}
// Starts a new peak from the current size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class Client {
public:
    Client() : m_run(options()) {}

    // From the harbour: the campaign map, its first campaign (and its talk, the first time), the
    // first stage's fight up to its won screen, and back to the harbour.
    void fightFirstStage() {
        tap(SceneSystem::currentUIAs<BaseUI>()->widget("bottomRight", "btn_campaign/btn_campaign"));
        until([] { return MainWorldCampaignScene::getGuidestep() != nullptr; }, "the campaign map");
        frames(10);
        tap(MainWorldCampaignScene::getGuidestep());
        for (int line = 0; line < 20 && !MainWorldStageSelectNormalPanel::shown(); ++line) {
            frames(15);
            if (engine::Node* dim = named(engine::Director::instance().runningScene(), "talkDim")) tap(dim);
        }
        until([] { return MainWorldStageSelectNormalPanel::shown() != nullptr; }, "the stage list");
        frames(10);
        tap(fightButton(100101));
        until([] { return BattleOverWinPanel::instance() != nullptr; }, "the won screen");
        frames(30);
        BasePanel::CloseAllPanel();
        SceneSystem::initBaseScene();
        until([] { return BaseScene::shown() && SceneSystem::currentUIAs<BaseUI>(); }, "the harbour again");
        frames(60);
    }

private:
    static benchsupport::BenchClient::Options options() {
        platform::Log::setEcho(false);
        benchsupport::BenchClient::Options o;
        o.name = "memory bench";
        o.yieldEvery = 4;
        return o;
    }
    void frames(int n) { m_run.frames(n); }
    void until(const std::function<bool()>& cond, const char* what) { m_run.until(cond, what); }
    void tap(engine::Node* node) {
        if (!node) {
            std::fprintf(stderr, "memory bench: nothing to tap\n");
            std::abort();
        }
        const engine::Vec2 at = node->convertToWorldSpaceAR({0, 0});
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(at);
        touch.ended(at);
        frames(2);
    }
    static engine::Node* named(engine::Node* from, std::string_view name) {
        if (!from) return nullptr;
        if (from->name() == name) return from;
        for (const auto& c : from->children())
            if (engine::Node* n = named(c.get(), name)) return n;
        return nullptr;
    }
    static engine::Node* fightButton(int stageId) {
        auto* panel = MainWorldStageSelectNormalPanel::shown();
        const auto& cards = BattleSweepSystem::stageList();
        for (size_t n = 1; panel && panel->list() && n < cards.size(); ++n) {
            if (cards[n].id() != stageId) continue;
            ListItem* card = panel->list()->getItemAt(static_cast<int>(n) + 1);
            engine::Node* front = card ? toolkit::findWidget(card->view().get(), "liteFront") : nullptr;
            return toolkit::findWidget(toolkit::findWidget(front, "btn_25_fight"), "btn_fight");
        }
        return nullptr;
    }

    benchsupport::BenchClient m_run;
};

// The log's in-memory copy: its text, in MiB (bounded by the log's capture limits).
double logMiB() {
    double bytes = 0;
    for (const std::string& l : platform::Log::captured()) bytes += static_cast<double>(l.size());
    return bytes / (1024.0 * 1024.0);
}

void BM_ClientMemoryHarbourAndBattles(benchmark::State& state) {
    for (auto _ : state) {
        resetPeak();
        Client client;
        state.counters["harbour_peak_MiB"] = statusMiB("VmHWM:");
        state.counters["harbour_rss_MiB"] = statusMiB("VmRSS:");
        state.counters["harbour_log_MiB"] = logMiB();
        for (int battle = 1; battle <= 5; ++battle) {
            resetPeak();
            client.fightFirstStage();
            if (battle == 1 || battle == 5) {
                const std::string n = std::to_string(battle);
                state.counters["battle" + n + "_peak_MiB"] = statusMiB("VmHWM:");
                state.counters["after_battle" + n + "_rss_MiB"] = statusMiB("VmRSS:");
                state.counters["after_battle" + n + "_log_MiB"] = logMiB();
            }
        }
        state.counters["log_lines_kept"] = static_cast<double>(platform::Log::captured().size());
        state.counters["log_lines_bound"] = static_cast<double>(platform::Log::kCaptureLines);
    }
}
BENCHMARK(BM_ClientMemoryHarbourAndBattles)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
