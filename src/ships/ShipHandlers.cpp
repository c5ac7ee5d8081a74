/*
 * Receives the server's ship and fleet messages and passes them to the stored data and the
 * screens. Each handler first casts the general message to its own type and drops it if that
 * fails. Handlers that carry ship or fleet data update ShipOptData before they open panels or
 * dispatch refresh events, because listeners such as the ship choice list rebuild themselves from
 * that data. Handlers that carry only a result code hand it to the screen that asked, or just log
 * it, and some also move the tutorial on. registerShipsHandlers ties each handler to its packet
 * id.
 */
#include "ships/ShipHandlers.h"

#include "frame/CanUseFlags.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "tutorial/TutorialManager.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "player/UserExpDataLib.h"
#include "profile/PersonInfPanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "ships/DockPanel.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipOptData.h"
#include "ships/ShipSystem.h"
#include "ships/ShiptransformPanel.h"
#include "ships/ShipupgradePanel.h"
#include "toolkit/LoadingFrame.h"

#include "lineup.pb.h"
#include "ships.pb.h"

namespace {

void dispatch(const Event<void>& event) { EventManager::dispatchGameEvent(event); }

void onShipList(google::protobuf::Message& m) {
    const auto* msg = as<DseShipList>(m);
    if (!msg) return;
    // The records are replaced before anything is opened or refreshed; in the other order the
    // screens would draw the old list.
    ShipOptData::processData(msg->shiplist());
    ShipSystem::openPanel();
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
    dispatch(EventDefines::EVENT_PAPER_REFRESH);
}

void onAddShip(google::protobuf::Message& m) {
    const auto* msg = as<DseAddShip>(m);
    if (!msg) return;
    // The ship field is optional, and its absence is passed on as null instead of as a
    // default-filled ship.
    ShipOptData::addShip(msg->has_ship() ? &msg->ship() : nullptr);
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
}

void onUpdateShip(google::protobuf::Message& m) {
    const auto* msg = as<DseUpdateShip>(m);
    if (!msg) return;
    ShipOptData::RemouldShip(msg->ships());
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
    dispatch(EventDefines::EVENT_MARINE_REFRESH);
    // Called directly, after the refresh events, so the flags are worked out from the updated
    // ships.
    MarinePanel::shipFlagUpdate();
}

void onDelShip(google::protobuf::Message& m) {
    const auto* msg = as<DseDelShip>(m);
    if (!msg) return;
    ShipOptData::RemoveShip(msg->shipid());
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
}

void onCreateShip(google::protobuf::Message& m) {
    const auto* msg = as<DseCreateShip>(m);
    if (!msg) return;
    ShipyardShipGet::close();
    LoadingFrame_Hide();
    ShipyardPanel::Wind_Words(ShipyardPanel::WORDS_BUILD, msg->res());
    TutorialManager::setStep();
}

void onUpgradeShip(google::protobuf::Message& m) {
    const auto* msg = as<DseUpgradeShip>(m);
    if (!msg) return;
    ShipupgradePanel::Wind_Words(msg->res());
    TutorialManager::setStep();
}

void onRemouldShip(google::protobuf::Message& m) {
    const auto* msg = as<DseRemouldShip>(m);
    if (!msg) return;
    ShiptransformPanel::Wind_Words(msg->res());
    LoadingFrame_Hide();
}

void onRetireShip(google::protobuf::Message& m) {
    const auto* msg = as<DseRetireShip>(m);
    if (!msg) return;
    // Keeps a missing result apart from a result of 0, which the plain getter would return in both
    // cases.
    DockPanel::Wind_Words(msg->type(), msg->has_res() ? std::optional<int>(msg->res()) : std::nullopt);
}

void onGetTactic(google::protobuf::Message& m) {
    const auto* msg = as<DseGetTactic>(m);
    if (!msg) return;
    // A reply without a tactic leaves the stored formation as it was, yet the panel still opens
    // and refreshes below.
    if (msg->has_tactic()) {
        const TacticInfo& t = msg->tactic();
        ShipOptData::setCaptionid(t.captionid());
        // Walks every fleet slot, not just those in the reply, so that slots past its end are
        // passed null. With three ships listed, slots 1 to 3 get items 0 to 2 and slot 4 onward
        // gets null.
        for (int slot = 1; slot <= ShipOptData::FLEET_SLOTS; ++slot)
            ShipOptData::addActiveShipShip(slot, slot <= t.shiplist_size() ? &t.shiplist(slot - 1) : nullptr);
    }
    MarineSystem::openFormationPanel();
    dispatch(EventDefines::EVENT_MARINE_REFRESH);
    MarinePanel::middleshipFlagUpdate();
}

void onSoldierList(google::protobuf::Message& m) {
    const auto* msg = as<DseSoldierList>(m);
    if (!msg) return;
    // The old fleet is emptied before the loop fills it position by position, so no ship of the
    // previous list remains.
    ShipOptData::clearnSoliderShipList();
    int occupied = 0;
    for (int pos = 1; pos <= ShipOptData::FLEET_SLOTS; ++pos) {
        // A position the reply leaves out, or whose ship id is "" or "0", is empty.
        if (pos <= msg->soldierlist_size() && ShipOptData::isShipId(msg->soldierlist(pos - 1).shipid())) ++occupied;
        // Runs for empty positions too: the whole message goes along with the position, and the
        // index is not checked here.
        ShipOptData::addSoliderShipList(pos, *msg);
    }
    ShipOptData::setCaptionid(msg->captionid());
    const UserExpRow* level = UserExpDataLib::getDataBylevel(PlayerOptData::getLevel());
    // The flag is set only while the player's level allows more positions than are filled. With
    // poslevel 4, three ships set it and four clear it; a level without a table row clears it as
    // well.
    CanUseSystem::setSoldierUseFlag(level && occupied < level->poslevel);
    // The panels and word updates come after the fleet, the caption and the flag are stored, so
    // that they can read the new state.
    MarineSystem::openPanel();
    ShipSystem::openPanel();
    PersonInfPanel::create();
    PartsChangePanel::ShowWord();
    PartsDetailPanel::ShowWord();
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
    dispatch(EventDefines::EVENT_MARINE_REFRESH);
    dispatch(EventDefines::EVENT_REFRESH_PART_REFRESH);
}

void onSetSoldier(google::protobuf::Message& m) {
    const auto* msg = as<DseSetSoldier>(m);
    if (!msg) return;
    platform::Log::writef("DseSetSoldier res:{}", msg->res());
    // Whatever the result, the choice is over: the fleet screens redraw from the fleet list.
    ShipChangePanel::CloseWindow();
    TutorialManager::setStep();
}

}  // namespace

namespace ShipHandlers {

// Has to run before the first of these packets arrives, since this is where their ids are bound to
// the handlers above. A new ship message needs both a handler and a line here.
void registerShipsHandlers() {
    BasicWatcher::setHandler(ID_DseShipList, onShipList);
    BasicWatcher::setHandler(ID_DseAddShip, onAddShip);
    BasicWatcher::setHandler(ID_DseUpdateShip, onUpdateShip);
    BasicWatcher::setHandler(ID_DseDelShip, onDelShip);
    BasicWatcher::setHandler(ID_DseCreateShip, onCreateShip);
    BasicWatcher::setHandler(ID_DseUpgradeShip, onUpgradeShip);
    BasicWatcher::setHandler(ID_DseRemouldShip, onRemouldShip);
    BasicWatcher::setHandler(ID_DseRetireShip, onRetireShip);
    BasicWatcher::setHandler(ID_DseSoldierList, onSoldierList);
    BasicWatcher::setHandler(ID_DseSetSoldier, onSetSoldier);
    BasicWatcher::setHandler(ID_DseGetTactic, onGetTactic);
}

}  // namespace ShipHandlers
