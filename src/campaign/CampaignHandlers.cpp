/*
 * Passes the server's campaign and atlas messages on to the systems and screens that show them.
 * registerCampaignHandlers ties a packet id to each handler, and nothing here runs until that has
 * been done. A handler that reads its message first casts it to the expected type and drops it
 * when the cast gives null. Campaign progress and stage records go out as game events, while reset
 * results and atlas entries go straight to their systems.
 */
#include "campaign/CampaignHandlers.h"

#include "arena/ArenaSystem.h"
#include "battle/BattleSystem.h"
#include "campaign/AtlasMainPanel.h"
#include "campaign/AtlasSystem.h"
#include "campaign/StageCountSystem.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"

namespace {

void onAllLastID(google::protobuf::Message& m) {
    if (const auto* msg = as<DseAllLastID>(m)) EventManager::dispatchGameEvent(EventDefines::MAINWORLD_ENTER, msg);
}

void onStageList(google::protobuf::Message& m) {
    const auto* msg = as<DseStageList>(m);
    if (!msg) return;
    // The challenge hub's slots belong to the arena.
    if (msg->type() == 3) {
        // Type 3 ends here, so campaign listeners never see hub slots; every other type goes out
        // as the event below.
        ArenaSystem::SetActiveGameData(*msg);
        return;
    }
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_OPEN_CAMPAIGN, msg);
}

void onStageData(google::protobuf::Message& m) {
    if (const auto* msg = as<DseStageData>(m)) EventManager::dispatchGameEvent(EventDefines::MAINWORLD_UPDATE_STAGE, msg);
}

// The result code is not judged here: StageCountSystem gets it together with the stage id,
// whatever its value.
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
    AtlasSystem::openAtlasPanel(*msg);
    NetServices::LoadingFrame_Hide();
}

void onAddOwnedPaper(google::protobuf::Message& m) {
    const auto* msg = as<DseAddOwnedPaper>(m);
    if (!msg) return;
    // Entries won in a battle wait for its end, so that the toasts do not cover the fight.
    if (BattleSystem::flags().isStart)
        AtlasMainPanel::addPkg(*msg);
    else
        AtlasMainPanel::showMsg(msg);
}

// Unlike onAddOwnedPaper, this does not look at the battle flag, so a medal entry is passed on at
// once even during a fight.
void onAddSoulOwnedPaper(google::protobuf::Message& m) {
    const auto* msg = as<DseAddSoulOwnedPaper>(m);
    if (!msg) return;
    platform::Log::write(msg->ShortDebugString());
    AtlasMainPanel::showMedalMsg(msg);
}

// The message's fields are not read; its arrival alone is the signal.
void onOwnedPaperFirstFlag(google::protobuf::Message&) { EventManager::dispatchGameEvent(EventDefines::EVENT_PAPER_FIRST_FLAG); }
void onOwnedSoulPaperFirstFlag(google::protobuf::Message&) {
    EventManager::dispatchGameEvent(EventDefines::EVENT_MEDAL_FIRST_FLAG);
}

}  // namespace

// The id and the handler's cast must name the same message type, or the message is dropped without
// a log line.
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
