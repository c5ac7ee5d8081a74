#pragma once
// Fixture of the harbour's tests: a connected client (the in-process peer answers), the
// installed resources, a running scene with the five layers, the player and harbour modules
// loaded afresh with their tables, and helpers for what the player does and sees.

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "frame/LayoutLoader.h"
#include "frame/MainSystem.h"
#include "frame/Toasts.h"
#include "harbour/BaseScene.h"
#include "harbour/BuildingLib.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "harbour/BuildingPanel.h"
#include "harbour/CanUseSystem.h"
#include "harbour/HarbourHandlers.h"
#include "harbour/OilPanel.h"
#include "harbour/ScienceCenterPanel.h"
#include "harbour/ScienceDataLib.h"
#include "harbour/ScienceLib.h"
#include "harbour/ScienceOptData.h"
#include "harbour/ScienceSystem.h"
#include "game/Includes.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "platform/FileSystem.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "player/WhereToGet.h"
#include "support/GamePeer.h"
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "tutorial/TutorialManager.h"

#include "harbour.pb.h"
#include "player.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbourtest {

// Every module of the running client afresh, through the module list; the peer's address and
// credentials and the recording net services that the connection fixture set stay.
inline void loadHarbourModules() {
    const IODefines::Values io = IODefines::values();
    const NetServices::Services services = NetServices::services();
    includes();
    TutorialManager::state().model = false;  // a player past the tutorial
    PlayerOptData::setGuidestep(TutorialManager::TutorialSteps);
    IODefines::values() = io;
    NetServices::services() = services;
}

class HarbourEnv : public testsupport::NetEnv {
protected:
    void SetUp() override {
        NetEnv::SetUp();
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        loadHarbourModules();
        // The harbour alone; the HUD has its own tests.
        BaseScene::uiFactory() = [] { return std::unique_ptr<SceneSystem::ScreenObject>(); };
        Config_LocaleText::init();
        BuildingLib::processData("normal/config/", "building.txt");
        ScienceLib::processData("normal/config/", "science.txt");
        ScienceDataLib::processData("normal/config/", "scienceData.txt");
        testsupport::runMainScene();
    }
    void TearDown() override {
        SceneSystem::clearScene();
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        loadHarbourModules();
        BaseScene::uiFactory() = {};
        platform::FileSystem::load();
        NetEnv::TearDown();
    }


    // The player record as the model keeps it, without the wire.
    static void givenPlayer(int level, long long gold, int buildlevels = 1) {
        PlayerOptData::setLevel(level);
        PlayerOptData::setGold(gold);
        PlayerOptData::setBuildlevels(buildlevels);
    }
    static void givenResearchItems(int count) {
        PropData p;
        p.set_id(ScienceDataLib::RESEARCH_ITEM);
        p.set_count(count);
        WarehouseOptData::processData(std::vector<const PropData*>{&p});
    }
    static void enterHarbour() {
        BuildingOptData::processData();
        SceneSystem::initBaseScene();
    }

    // A touch that begins and ends at a world point.
    static void touchAt(engine::Vec2 begin, engine::Vec2 end) {
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(begin);
        touch.ended(end);
    }
    static engine::Vec2 centreOf(engine::Node* node) { return testsupport::boxCentre(node); }
    // Where the player sees the widget: the centre of what is drawn for it.
    static void tap(engine::Node* node) { testsupport::tapDrawn(node); }
    // A tap on a building's drawn picture.
    static void tapBuilding(int id) {
        const auto& views = BaseScene::getBuildingList();
        auto it = views.find(id);
        ASSERT_NE(it, views.end());
        tap(it->second->dio());
    }

    static std::string lastToast() { return testsupport::newestToast(); }
    static engine::Color3B lastToastColor() {
        const auto toasts = GlobalSystem::liveToasts();
        if (toasts.empty()) return {};
        for (const auto& c : toasts.back()->children())
            if (auto* l = dynamic_cast<engine::Label*>(c.get())) return l->color();
        return toasts.back()->color();
    }
    static size_t toastCount() { return GlobalSystem::liveToasts().size(); }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
};

}  // namespace harbourtest
