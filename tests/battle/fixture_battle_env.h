#pragma once
// Fixture of the battle controller's tests: the client's module list with every table of the
// installed resources, the running main scene, the player's uid, and the controller listening.
// The player is given through the player model and the bag; the battle scene and HUD, the result
// screens and the screens a fight opens are the client's own. The scene's per-frame step does
// not run here, so no action ends by itself: sceneEnds() is the scene's BATTLE_ACTION_END.
// Features not built yet are reached through the controller's hooks, which record here.

#include "fixture_two_vs_two.h"

#include "battle/BattleFieldSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "battle/EffectSystem.h"
#include "battle/WeatherSystem.h"
#include "battle/NpcDataLib.h"
#include "ships/ShipDataLib.h"
#include "battle/SkillDataLib.h"
#include "battle/VirtualBattle.h"
#include "campaign/BattleOverLostPanel.h"
#include "campaign/BattleOverPvpLostPanel.h"
#include "campaign/BattleOverPvpWinPanel.h"
#include "campaign/BattleOverQiangduoLostPanel.h"
#include "campaign/BattleOverQiangduoWinPanel.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/MainWorldSystem.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/LibraryManager.h"
#include "game/Includes.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "support/ScreenEnv.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"

#include "player.pb.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace fixture {

class BattleEnv : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        includes();
        TutorialManager::state().model = false;  // a player past the tutorial
        PlayerOptData::setGuidestep(TutorialManager::TutorialSteps);
        Config_LocaleText::init();
        LibraryManager::init();
        testsupport::runMainScene();
        engine::Random::seed(7);
        platform::KeyValueStore::setString("BattleSpeed", "");
        IODefines::values().uid = PLAYER_UID;
        PlayerOptData::setName("Admiral");
        PlayerOptData::setLevel(30);
        BattleSystem::init();
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_START, this, [this](const BattleSystem::ActionPtr& action) {
            syncRounds();
            trace.push_back(action ? "action " + action->actionshipid() : "action ?");
        });
    }

    void TearDown() override {
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        SceneSystem::clearScene();
        includes();  // every module back to its initial state
        TutorialManager::state().model = false;  // a player past the tutorial
        PlayerOptData::setGuidestep(TutorialManager::TutorialSteps);
        ScreenEnv::TearDown();
    }

    // The server's outcome and rounds, as their handlers dispatch them.
    void enter(const DseBattleStart& msg) {
        const DseBattleStart* p = &msg;
        EventManager::dispatchGameEvent(EventDefines::BATTLE_ENTER, p);
    }
    void rounds(const DseBattleInfo& msg) {
        const DseBattleInfo* p = &msg;
        EventManager::dispatchGameEvent(EventDefines::BATTLE_START, p);
    }
    void sceneEnds() { EventManager::dispatchGameEvent(EventDefines::BATTLE_ACTION_END); }

    // Outcome, the transition's second, the rounds, the opening's end.
    void startFight(const DseBattleStart& msg = battleStart()) {
        enter(msg);
        seconds(1.1);
        rounds(battleInfo());
        sceneEnds();
    }

    // The scene's part for every action handed out: ends it at once, until the fight ends.
    void playThrough() {
        for (int guard = 0; guard < 50 && BattleSystem::flags().isStart; ++guard) {
            const size_t before = trace.size();
            sceneEnds();
            syncRounds();
            if (trace.size() == before) frames(1);
        }
    }

    // The rounds the controller announced and the actions it handed out, in order.
    std::vector<std::string> actions() {
        syncRounds();
        std::vector<std::string> out;
        for (const auto& t : trace) {
            if (t.rfind("action ", 0) == 0 || t.rfind("round ", 0) == 0) out.push_back(t);
        }
        return out;
    }

    // The scene has been handed the fleets: a view unit for every ship afloat.
    static bool fleetsPlaced() { return BattleScene::current() && !BattleScene::state().unitsById.empty(); }
    // Counts the battle scenes cleared: a new scene replaces the old one only after it.
    static unsigned sceneGeneration() { return BattleScene::state().generation; }

    // The result screen on show ("" for none) and the record it was opened with.
    static std::string resultScreen() {
        if (BattleOverWinPanel::instance()) return "BattleOverWinPanel";
        if (BattleOverLostPanel::instance()) return "BattleOverLostPanel";
        if (BattleOverPvpWinPanel::instance()) return "BattleOverPvpWinPanel";
        if (BattleOverPvpLostPanel::instance()) return "BattleOverPvpLostPanel";
        if (BattleOverQiangduoWinPanel::instance()) return "BattleOverQiangduoWinPanel";
        if (BattleOverQiangduoLostPanel::instance()) return "BattleOverQiangduoLostPanel";
        return "";
    }
    static const BattleSystem::BattleResult* shownRecord() {
        if (auto* p = BattleOverWinPanel::instance()) return &p->record();
        if (auto* p = BattleOverLostPanel::instance()) return &p->record();
        if (auto* p = BattleOverPvpWinPanel::instance()) return &p->record();
        if (auto* p = BattleOverPvpLostPanel::instance()) return &p->record();
        if (auto* p = BattleOverQiangduoWinPanel::instance()) return &p->record();
        if (auto* p = BattleOverQiangduoLostPanel::instance()) return &p->record();
        return nullptr;
    }
    static void closeResultScreens() {
        BattleOverWinPanel::closePanelOnClick();
        BattleOverLostPanel::closePanelOnClick();
        BattleOverPvpWinPanel::closePanelOnClick();
        BattleOverPvpLostPanel::closePanelOnClick();
        BattleOverQiangduoWinPanel::closePanelOnClick();
        BattleOverQiangduoLostPanel::closePanelOnClick();
        BasePanel::flushClosed();
    }

    // The bag as the server's list message leaves it.
    static void givenBag(int itemId, int count) {
        PropData p;
        p.set_id(itemId);
        p.set_count(count);
        WarehouseOptData::processData(std::vector<const PropData*>{&p});
    }

    std::vector<std::string> trace;
    std::vector<std::string> closed;  // screens of features not built yet, closed by a set-up
    std::vector<std::string> opened;  // screens and entries of features not built yet

private:
    // Each round the controller starts is in its log, in order with the actions it hands out.
    void syncRounds() {
        const auto lines = platform::Log::captured();
        constexpr std::string_view kRound = "BattleSystem round ";
        for (; m_logSeen < lines.size(); ++m_logSeen) {
            const std::string& line = lines[m_logSeen];
            const auto at = line.find(kRound);
            if (at != std::string::npos) trace.push_back("round " + line.substr(at + kRound.size()));
        }
    }
    size_t m_logSeen = 0;
};

// The same controller with the scene manager stepping the battle scene every frame, as the main
// loop does. begin() plays the outcome and rounds and waits until the fleets are placed.
class SceneEnv : public BattleEnv {
protected:
    void SetUp() override {
        BattleEnv::SetUp();
        auto& scheduler = engine::Director::instance().scheduler();
        scheduler.scheduleUpdate([](double) { SceneSystem::rendScene(); });
        // The fleets are placed in a frame's actions; its update phase notes that frame.
        scheduler.scheduleUpdate([this](double) {
            if (placedAt < 0 && fleetsPlaced() && (!m_wasShown || sceneGeneration() != m_generation))
                placedAt = frameNow();
        });
    }
    static long frameNow() { return static_cast<long>(engine::Director::instance().frameCount()); }
    static double now() { return static_cast<double>(frameNow()) / 30.0; }
    void begin(int speed, const DseBattleStart& start = battleStart(), const DseBattleInfo& info = battleInfo()) {
        BattleSystem::setBattleSpeed(speed, true);
        enter(start);
        rounds(info);
        // A scene already on show must give way to the new one first.
        m_wasShown = BattleScene::current() != nullptr;
        m_generation = sceneGeneration();
        placedAt = -1;
        for (int i = 0; i < 60 && placedAt < 0; ++i) frames(1);
        ASSERT_NE(BattleScene::current(), nullptr);
    }
    void runFight(double maxSeconds = 40) {
        for (int i = 0; i < 30 * maxSeconds && BattleSystem::flags().isStart; ++i) frames(1);
    }
    static BattleUI* hud() { return SceneSystem::currentUIAs<BattleUI>(); }

    long placedAt = 0;

private:
    bool m_wasShown = false;
    unsigned m_generation = 0;
};

}  // namespace fixture
