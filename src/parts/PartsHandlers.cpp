/*
 * Turns part messages from the server into changes of the stored parts, calls on the part panels
 * and refresh events. registerPartsHandlers ties each message id to one handler, which casts the
 * generic message to its own type and returns when the cast gives null. Stored data is changed
 * before the events go out, because listeners such as the parts screen redraw from the store.
 */
#include "parts/PartsHandlers.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "tutorial/TutorialManager.h"
#include "lineup/LineupRequests.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsOptData.h"
#include "parts/PartsPanel.h"
#include "parts/PartsSystem.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"
#include "platform/Log.h"

#include "parts.pb.h"

#include <string>
#include <vector>

namespace {

void dispatch(const Event<void>& event) { EventManager::dispatchGameEvent(event); }

void onPartsList(google::protobuf::Message& m) {
    const auto* msg = as<DsePartsList>(m);
    if (!msg) return;
    // Must come first: a panel opened by the next call builds its lists from this store.
    PartsOptData::processData(msg->parts().list());
    PartsSystem::openPanel();
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
    dispatch(EventDefines::EVENT_REFRESH_PART_REFRESH);
}

void onUpdateParts(google::protobuf::Message& m) {
    const auto* msg = as<DseUpdateParts>(m);
    if (!msg || !msg->has_parts()) return;
    // Changes the shared record in place, so a card already holding it has the new levels when the
    // events arrive.
    PartsOptData::UpdatePart(msg->parts());
    dispatch(EventDefines::EVENT_REFRESH_PART_REFRESH);
    dispatch(EventDefines::EVENT_MARINE_REFRESH);
}

void onDelParts(google::protobuf::Message& m) {
    const auto* msg = as<DseDelParts>(m);
    if (!msg) return;
    // A screen that still holds the removed record keeps it alive through its shared pointer.
    PartsOptData::RemovePart(msg->partsid());
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
}

void onEquipParts(google::protobuf::Message& m) {
    const auto* msg = as<DseEquipParts>(m);
    if (!msg) return;
    // 0 is success and asks for the soldier list again; another value goes to the panel as a code.
    // The tutorial step is set after either result.
    if (msg->res() == 0) {
        SocketSender::getSoliderList();
        PartsChangePanel::ChangeSuccess();
    } else {
        PartsChangePanel::Wind_Words(msg->res());
    }
    TutorialManager::setStep();
}

void onUnEquipParts(google::protobuf::Message& m) {
    const auto* msg = as<DseUnEquipParts>(m);
    if (!msg) return;
    if (msg->res() == 0) {
        SocketSender::getSoliderList();
        PartsDetailPanel::UnequipSuccess();
    } else {
        PartsDetailPanel::Wind_Words(msg->res());
    }
}

void onUpgradeParts(google::protobuf::Message& m) {
    const auto* msg = as<DseUpgradeParts>(m);
    if (!msg) return;
    PartsUpgradePanel::Wind_Words(msg->res());
}

void onRemouldParts(google::protobuf::Message& m) {
    const auto* msg = as<DseRemouldParts>(m);
    if (!msg) return;
    PartsTransformPanel::Wind_Words(msg->res());
    TutorialManager::setStep();
    TutorialManager::RunStep();
}

void onDecomposeParts(google::protobuf::Message& m) {
    const auto* msg = as<DseDecomposeParts>(m);
    if (!msg) return;
    platform::Log::writef("DseDecomposeParts res:{}", msg->res());
    // A refusal stops here, so the resolve candidates keep their parts.
    if (msg->res() != 0) return;
    PartsPanel::DecomposeParts(std::vector<std::string>(msg->partsidlist().begin(), msg->partsidlist().end()));
}

void onReductionPartsInfo(google::protobuf::Message& m) {
    const auto* msg = as<DseReductionPartsInfo>(m);
    if (!msg) return;
    platform::Log::writef("DseReductionPartsInfo sucess:{}", msg->sucess());
    // The result is passed on unchecked. Note the two meanings: preRestoreParts goes on for a
    // non-zero value, while restoreParts takes 0 as success.
    PartsPanel::preRestoreParts(*msg);
}

void onReductionParts(google::protobuf::Message& m) {
    const auto* msg = as<DseReductionParts>(m);
    if (!msg) return;
    platform::Log::writef("DseReductionParts sucess:{}", msg->sucess());
    PartsPanel::restoreParts(*msg);
}

}  // namespace

namespace PartsHandlers {

// Keep each id paired with the handler that casts to its message type, since a handler does
// nothing when the cast gives null.
void registerPartsHandlers() {
    BasicWatcher::setHandler(ID_DsePartsList, onPartsList);
    BasicWatcher::setHandler(ID_DseUpdateParts, onUpdateParts);
    BasicWatcher::setHandler(ID_DseDelParts, onDelParts);
    BasicWatcher::setHandler(ID_DseUpgradeParts, onUpgradeParts);
    BasicWatcher::setHandler(ID_DseRemouldParts, onRemouldParts);
    BasicWatcher::setHandler(ID_DseDecomposeParts, onDecomposeParts);
    BasicWatcher::setHandler(ID_DseEquipParts, onEquipParts);
    BasicWatcher::setHandler(ID_DseUnEquipParts, onUnEquipParts);
    BasicWatcher::setHandler(ID_DseReductionPartsInfo, onReductionPartsInfo);
    BasicWatcher::setHandler(ID_DseReductionParts, onReductionParts);
}

}  // namespace PartsHandlers
