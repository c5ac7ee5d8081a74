#pragma once
// Fixture of the campaign controller's tests: a client that can connect to the in-process peer,
// the installed resources and tables, a running scene, and every module loaded afresh.

#include "battle/BattleSystem.h"
#include "campaign/AreaDataLib.h"
#include "campaign/BattleSweepSystem.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/CampaignHandlers.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/StageCountSystem.h"
#include "campaign/StageDataLib.h"
#include "campaign/StageSpecialDataLib.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/IODefines.h"
#include "game/Includes.h"
#include "net/NetServices.h"
#include "frame/LayoutLoader.h"
#include "frame/Toasts.h"
#include "platform/FileSystem.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"
#include "tutorial/TutorialManager.h"
#include "support/GamePeer.h"
#include "support/ScreenEnv.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include "battle.pb.h"
#include "campaign.pb.h"
#include "player.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace campaigntest {

// Every module of the running client afresh, through the module list; the peer's address and
// credentials and the recording net services that the connection fixture set stay.
inline void loadCampaignModules() {
    const IODefines::Values io = IODefines::values();
    const NetServices::Services services = NetServices::services();
    includes();
    IODefines::values() = io;
    NetServices::services() = services;
    TutorialManager::state().model = false;  // a player past the tutorial
    PlayerOptData::setGuidestep(TutorialManager::TutorialSteps);
}

class CampaignEnv : public testsupport::NetEnv {
protected:
    void SetUp() override {
        NetEnv::SetUp();
        platform::FileSystem::setSearchPaths({std::string(VELMORA_RES_DIR) + "/"});
        loadCampaignModules();
        Config_LocaleText::init();
        AreaDataLib::processData("normal/config/", "areaData.txt");
        CampaignDataLib::processData("normal/config/", "campaignData.txt");
        StageDataLib::processData("normal/config/", "stageData.txt");
        StageSpecialDataLib::processData("normal/config/", "stageSpecialData.txt");
        MainWorldSystem::init();
        testsupport::runMainScene();
    }
    void TearDown() override {
        SceneSystem::clearScene();
        BasePanel::CloseAllPanel();
        BasePanel::flushClosed();
        loadCampaignModules();
        platform::FileSystem::load();
        NetEnv::TearDown();
    }


    static StageData record(int id, int today = 0, int star = 3, int bought = 0) {
        StageData d;
        d.set_stageid(id);
        d.set_todaycount(today);
        d.set_star(star);
        d.set_todaybuycnt(bought);
        return d;
    }
    static void givenBag(int itemId, int count) {
        PropData p;
        p.set_id(itemId);
        p.set_count(count);
        WarehouseOptData::processData(std::vector<const PropData*>{&p});
    }

    static void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        auto& touch = engine::Director::instance().touchDispatcher();
        touch.began(testsupport::boxCentre(node));
        touch.ended(testsupport::boxCentre(node));
    }
    // The stage list of campaign 1 opened afresh with these records as its stage cards.
    static void openStageList(const MainStageOptData::List& records) {
        MainWorldStageSelectNormalPanel::close();
        BasePanel::flushClosed();
        MainWorldStageSelectNormalPanel::open(CampaignDataLib::getDataById(1), records, 1);
    }
    // The view of the stage list's card at a list position (1 is the campaign's own card), or null.
    static engine::Node* stageCard(int position) {
        auto* panel = MainWorldStageSelectNormalPanel::shown();
        ListItem* item = panel && panel->list() ? panel->list()->getItemAt(position) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    // The text of a label on one face ("liteFront", "liteBack") of a card ("" when none).
    static std::string cardText(engine::Node* card, std::string_view face, std::string_view name) {
        engine::Node* side = card ? toolkit::findWidget(card, face) : nullptr;
        auto* label = side ? dynamic_cast<engine::Label*>(toolkit::findWidget(side, name)) : nullptr;
        return label ? label->string() : "";
    }
    static bool backShown(engine::Node* card) {
        engine::Node* back = card ? toolkit::findWidget(card, "liteBack") : nullptr;
        return back && back->isVisible();
    }
    static std::string lastToast() { return testsupport::newestToast(); }
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& t : GlobalSystem::liveToasts()) out.push_back(testsupport::toastText(t.get()));
        return out;
    }
    template <class... A>
    static std::string lang(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
};

}  // namespace campaigntest
