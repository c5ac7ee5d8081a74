#include "campaign/CampaignHandlers.h"

#include "battle/BattleSystem.h"
#include "campaign/StageCountSystem.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "harbour/BaseUI.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

namespace CampaignHandlers {

AtlasHooks& atlasHooks() {
    static AtlasHooks h;
    return h;
}

void load() { atlasHooks() = AtlasHooks{}; }

}  // namespace CampaignHandlers

namespace {

template <class M>
const M* as(google::protobuf::Message& m) {
    return dynamic_cast<const M*>(&m);
}

using CampaignHandlers::atlasHooks;

void onAllLastID(google::protobuf::Message& m) {
    if (const auto* msg = as<DseAllLastID>(m)) EventManager::dispatchGameEvent(EventDefines::MAINWORLD_ENTER, msg);
}

void onStageList(google::protobuf::Message& m) {
    const auto* msg = as<DseStageList>(m);
    if (!msg) return;
    // The challenge hub's slots belong to the arena, which reads the same event-free hook.
    if (msg->type() == 3) {
        if (auto& f = StageCountSystem::hooks().activeGameData) f(*msg);
        return;
    }
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_OPEN_CAMPAIGN, msg);
}

void onStageData(google::protobuf::Message& m) {
    if (const auto* msg = as<DseStageData>(m)) EventManager::dispatchGameEvent(EventDefines::MAINWORLD_UPDATE_STAGE, msg);
}

void onResetStageCount(google::protobuf::Message& m) {
    const auto* msg = as<DseResetStageCount>(m);
    if (!msg) return;
    platform::Log::writef("{}", msg->res());
    StageCountSystem::Result(msg->res(), msg->stageid());
}

void onOwnedPaper(google::protobuf::Message& m) {
    const auto* msg = as<DseOwnedPaper>(m);
    if (!msg) return;
    platform::Log::write(msg->ShortDebugString());
    if (auto& f = atlasHooks().openAtlasPanel) f(*msg);
    NetServices::LoadingFrame_Hide();
}

void onAddOwnedPaper(google::protobuf::Message& m) {
    const auto* msg = as<DseAddOwnedPaper>(m);
    if (!msg) return;
    auto& f = BattleSystem::flags().isStart ? atlasHooks().addPkg : atlasHooks().showMsg;
    if (f) f(*msg);
}

void onAddSoulOwnedPaper(google::protobuf::Message& m) {
    const auto* msg = as<DseAddSoulOwnedPaper>(m);
    if (!msg) return;
    platform::Log::write(msg->ShortDebugString());
    if (auto& f = atlasHooks().showMedalMsg) f(*msg);
}

void onOwnedPaperFirstFlag(google::protobuf::Message&) { BaseUI::setOwnedPaperFirstFlag(false); }
void onOwnedSoulPaperFirstFlag(google::protobuf::Message&) { BaseUI::setOwnedMedalFirstFlag(false); }

}  // namespace

void registerCampaignHandlers() {
    BasicWatcher::setHandler(ID_DseAllLastID, onAllLastID);
    BasicWatcher::setHandler(ID_DseStageList, onStageList);
    BasicWatcher::setHandler(ID_DseStageData, onStageData);
    BasicWatcher::setHandler(ID_DseResetStageCount, onResetStageCount);
    BasicWatcher::setHandler(ID_DseOwnedPaper, onOwnedPaper);
    BasicWatcher::setHandler(ID_DseAddOwnedPaper, onAddOwnedPaper);
    BasicWatcher::setHandler(ID_DseAddSoulOwnedPaper, onAddSoulOwnedPaper);
    BasicWatcher::setHandler(ID_DseOwnedPaperFirstFlag, onOwnedPaperFirstFlag);
    BasicWatcher::setHandler(ID_DseOwnedSoulPaperFirstFlag, onOwnedSoulPaperFirstFlag);
}
