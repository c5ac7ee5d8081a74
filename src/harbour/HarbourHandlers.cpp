/*
 * Connects the harbour's server replies to the code that acts on them. Each reply handler casts
 * the generic message to its own type and returns without effect when the cast gives null. Results
 * then go to static window functions, while the science replies also send EVENT_REFRESH_ITEM so
 * that an open window redraws. The player-record steps ignore the message they are given and work
 * from state held elsewhere.
 */
#include "harbour/HarbourHandlers.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "harbour/BuildingOptData.h"
#include "harbour/BuildingSystem.h"
#include "harbour/CanUseSystem.h"
#include "harbour/HarbourRequests.h"
#include "harbour/ScienceCenterPanel.h"
#include "harbour/ScienceOptData.h"
#include "harbour/ScienceSystem.h"
#include "harbour/OilPanel.h"
#include "harbour/SupplyPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"

#include "harbour.pb.h"
#include "toolkit.pb.h"

#include <vector>

namespace {

void onActiveTips(google::protobuf::Message& m) {
    const auto* msg = as<DseActiveTips>(m);
    if (!msg) return;
    CanUseSystem::applyActiveTips(*msg);
}

void onUpgradeBuild(google::protobuf::Message& m) {
    // The result is only logged; no window is told of it.
    if (const auto* msg = as<DseUpgradeBuild>(m)) platform::Log::writef("==========result:{}", msg->ret());
}

void onGetCenterGold(google::protobuf::Message& m) {
    const auto* msg = as<DseGetCenterGold>(m);
    if (!msg) return;
    SupplyPanel::Wind_Words(msg->result());
}

void onBuyOil(google::protobuf::Message& m) {
    const auto* msg = as<DseBuyOil>(m);
    if (!msg) return;
    OilPanel::Wind_Words(msg->res());
}

void onScienceList(google::protobuf::Message& m) {
    const auto* msg = as<DseScienceList>(m);
    if (!msg) return;
    // The levels must be stored before the panel opens, because its cards read them from
    // ScienceOptData while being built.
    ScienceOptData::processData(std::vector<int>(msg->levels().begin(), msg->levels().end()));
    ScienceSystem::openPanel();
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
}

void onUpgradeScience(google::protobuf::Message& m) {
    const auto* msg = as<DseUpgradeScience>(m);
    if (!msg) return;
    platform::Log::writef("DseUpgradeScience: {}", msg->ShortDebugString());
    // The panel ignores any flag but 1. This call enables the pressed button again whatever the
    // price, and the refresh event after it sets the button by what the player can afford, so the
    // order matters.
    ScienceCenterPanel::Wind_Words(msg->res(), 1, msg->id());
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
}

}  // namespace

namespace HarbourHandlers {

void registerHarbourHandlers() {
    BasicWatcher::setHandler(ID_DseActiveTips, onActiveTips);
    BasicWatcher::setHandler(ID_DseUpgradeBuild, onUpgradeBuild);
    BasicWatcher::setHandler(ID_DseGetCenterGold, onGetCenterGold);
    BasicWatcher::setHandler(ID_DseBuyOil, onBuyOil);
    BasicWatcher::setHandler(ID_DseScienceList, onScienceList);
    BasicWatcher::setHandler(ID_DseUpgradeScience, onUpgradeScience);
    BasicWatcher::setUserDataStep("BuildingOptData.processData",
                                  [](google::protobuf::Message&) { BuildingOptData::processData(); });
    // Takes its list from BuildingOptData, so it belongs after the step that processes that data.
    BasicWatcher::setUserDataStep("BuildingSystem.updateBuildings", [](google::protobuf::Message&) {
        BuildingSystem::updateBuildings(BuildingOptData::getBuildingList());
    });
    BasicWatcher::setUserDataStep("ScienceOptData.tips", [](google::protobuf::Message&) { ScienceOptData::tips(); });
    BasicWatcher::setUserDataStep("getCenterRecovery", [](google::protobuf::Message&) { SocketSender::getCenterRecovery(); });
}

}  // namespace HarbourHandlers
