#pragma once
// Fixture of the battle controller's tests: the screen fixture, the battle tables from the
// installed resources, the player's uid, and the controller loaded and listening with its hooks
// recording what it asks of the features around it. The battle scene is stood in for by the
// test: sceneEnds() is the scene's BATTLE_ACTION_END.

#include "fixture_two_vs_two.h"

#include "battle/BattleFieldSystem.h"
#include "battle/BattleScene.h"
#include "battle/BattleSystem.h"
#include "battle/BattleUI.h"
#include "battle/EffectSystem.h"
#include "battle/WeatherSystem.h"
#include "battle/NpcDataLib.h"
#include "battle/ShipDataLib.h"
#include "battle/SkillDataLib.h"
#include "battle/VirtualBattle.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/IODefines.h"
#include "frame/TutorialBridge.h"
#include "platform/KeyValueStore.h"
#include "support/ScreenEnv.h"
#include "toolkit/SceneSystem.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace fixture {

class BattleEnv : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        engine::Random::seed(7);
        platform::KeyValueStore::load();
        platform::KeyValueStore::setString("BattleSpeed", "");
        IODefines::load();
        IODefines::values().uid = PLAYER_UID;
        const std::string folder = "normal/config/";
        SkillDataLib::load();
        ShipDataLib::load();
        ShipModelDataLib::load();
        NpcDataLib::load();
        VirtualBattleShipDataLib::load();
        VirtualBattleRoundDataLib::load();
        SkillDataLib::processData(folder, "skillData.txt");
        ShipModelDataLib::processData(folder, "shipModelData.txt");
        ShipDataLib::processData(folder, "shipData.txt");
        NpcDataLib::processData(folder, "npcData.txt");
        BattleSystem::load();
        TutorialBridge::load();
        BattleSystem::init();
        auto& h = BattleSystem::hooks();
        h.playerName = [] { return std::string("Admiral"); };
        h.playerLevel = [this] { return level; };
        h.campaignTeamName = [] { return std::string("Pirate Band"); };
        h.initBattle = [this](BattleTeamOptData::Ptr l, BattleTeamOptData::Ptr r) {
            trace.push_back("initBattle");
            left = std::move(l);
            right = std::move(r);
        };
        h.battleRoundChange = [this](int n, int c) { trace.push_back(fmt::format("round {}/{}", n, c)); };
        h.closePanel = [this](std::string_view p) { closed.emplace_back(p); };
        h.openResultPanel = [this](std::string_view p, const BattleSystem::BattleResult& r) {
            trace.push_back("result " + std::string(p));
            lastResult = r;
        };
        h.open = [this](std::string_view what, int arg) { opened.push_back(fmt::format("{}({})", what, arg)); };
        EventManager::addEventListener(EventDefines::BATTLE_ACTION_START, this, [this](const std::any& a) {
            const auto* action = std::any_cast<BattleSystem::ActionPtr>(&a);
            trace.push_back(action && *action ? "action " + (*action)->actionshipid() : "action ?");
        });
    }

    void TearDown() override {
        BattleSystem::load();
        TutorialBridge::load();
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
            if (trace.size() == before) frames(1);
        }
    }

    std::vector<std::string> actions() const {
        std::vector<std::string> out;
        for (const auto& t : trace) {
            if (t.rfind("action ", 0) == 0 || t.rfind("round ", 0) == 0) out.push_back(t);
        }
        return out;
    }

    int level = 30;
    std::vector<std::string> trace;
    std::vector<std::string> closed;
    std::vector<std::string> opened;
    BattleTeamOptData::Ptr left, right;
    BattleSystem::BattleResult lastResult;
};

// The same controller with the real battle scene and HUD on top: the scene manager steps the
// scene every frame. begin() plays the outcome and rounds and waits until the fleets are placed.
class SceneEnv : public BattleEnv {
protected:
    void SetUp() override {
        BattleEnv::SetUp();
        EffectSystem::load();
        WeatherSystem::load();
        BattleFieldSystem::load();
        BattleScene::load();
        auto place = BattleSystem::hooks().initBattle;
        BattleSystem::hooks().initBattle = [this, place](BattleTeamOptData::Ptr l, BattleTeamOptData::Ptr r) {
            placedAt = frameNow();
            place(std::move(l), std::move(r));
        };
        // The HUD shows the round; the trace still records it.
        auto hudRound = BattleSystem::hooks().battleRoundChange;
        BattleSystem::hooks().battleRoundChange = [this, hudRound](int n, int c) {
            trace.push_back(fmt::format("round {}/{}", n, c));
            if (hudRound) hudRound(n, c);
        };
        engine::Director::instance().scheduler().scheduleUpdate([](double) { SceneSystem::rendScene(); });
    }
    void TearDown() override {
        BattleScene::load();
        BattleEnv::TearDown();
    }
    static long frameNow() { return static_cast<long>(engine::Director::instance().frameCount()); }
    static double now() { return static_cast<double>(frameNow()) / 30.0; }
    void begin(int speed, const DseBattleStart& start = battleStart(), const DseBattleInfo& info = battleInfo()) {
        BattleSystem::setBattleSpeed(speed, true);
        enter(start);
        rounds(info);
        placedAt = -1;
        for (int i = 0; i < 60 && placedAt < 0; ++i) frames(1);
        ASSERT_NE(BattleScene::current(), nullptr);
    }
    void runFight(double maxSeconds = 40) {
        for (int i = 0; i < 30 * maxSeconds && BattleSystem::flags().isStart; ++i) frames(1);
    }
    static BattleUI* hud() { return SceneSystem::currentUIAs<BattleUI>(); }

    long placedAt = 0;
};

}  // namespace fixture
