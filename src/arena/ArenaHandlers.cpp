/*
 * Turns the server's arena, plunder and parts replies into opened panels, stored data or game
 * events. Once registerArenaHandlers has tied a function to a packet id, that function casts the
 * message and drops it if the cast fails. Arena data, list and exchange replies go out as events,
 * while the plunder ones call their system directly after hiding the loading frame.
 */
#include "arena/ArenaHandlers.h"

#include "arena/ArenaSystem.h"
#include "arena/PlunderFightPanel.h"
#include "arena/PlunderSystem.h"
#include "parts/PartsOptData.h"
#include "toolkit/LoadingFrame.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"

#include "arena.pb.h"

namespace {

void onEnterArena(google::protobuf::Message& m) {
    const auto* msg = as<DseEnterArena>(m);
    if (!msg) return;
    // Any other answer opens nothing; the flags stay for the list that follows.
    if (msg->res() == 1) ArenaSystem::OpenArenaPanel();
}

// Listeners receive a pointer to the received message itself, not a copy made here.
void onArenaData(google::protobuf::Message& m) {
    const auto* msg = as<DseArenaData>(m);
    if (msg) EventManager::dispatchGameEvent(EventDefines::ARENA_ENTER, msg);
}

void onArenaList(google::protobuf::Message& m) {
    const auto* msg = as<DseArenaList>(m);
    if (msg) EventManager::dispatchGameEvent(EventDefines::ARENA_LIST, msg);
}

void onArenaExchange(google::protobuf::Message& m) {
    const auto* msg = as<DseArenaExchange>(m);
    if (!msg) return;
    platform::Log::writef("DseArenaExchange res:{}", msg->res());
    EventManager::dispatchGameEvent(EventDefines::ARENA_DUIHUAN, msg);
}

// The pieces are stored before the panel opens, so that it is built after the new data is in
// place.
void onPartPieceList(google::protobuf::Message& m) {
    const auto* msg = as<DsePartPieceList>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    PartspiecesOptData::processData(msg->partpiecelist());
    PlunderSystem::OpenPlunderPanel();
}

void onRobberyList(google::protobuf::Message& m) {
    const auto* msg = as<DseRobberyList>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    // Read before SetRobberyList runs, so the refresh depends on whether the fight panel was
    // already open when the reply came.
    const bool listOpen = PlunderFightPanel::isOpen() != nullptr;
    PlunderSystem::SetRobberyList(*msg);
    if (listOpen) PlunderSystem::getRefreshRobbertyList();
}

void onComposeParts(google::protobuf::Message& m) {
    const auto* msg = as<DseComposeParts>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    PlunderSystem::onComposeParts(msg->res());
}

}  // namespace

namespace ArenaHandlers {

void registerArenaHandlers() {
    BasicWatcher::setHandler(ID_DseEnterArena, onEnterArena);
    BasicWatcher::setHandler(ID_DseArenaData, onArenaData);
    BasicWatcher::setHandler(ID_DseArenaList, onArenaList);
    BasicWatcher::setHandler(ID_DseArenaExchange, onArenaExchange);
    BasicWatcher::setHandler(ID_DsePartPieceList, onPartPieceList);
    BasicWatcher::setHandler(ID_DseRobberyList, onRobberyList);
    BasicWatcher::setHandler(ID_DseComposeParts, onComposeParts);
}

}  // namespace ArenaHandlers
