/*
 * Turns five server replies into calls on the player, warehouse and gift-panel modules. Each
 * handler gets the base protobuf message and casts it by reference, so a message of another type
 * throws std::bad_cast instead of being misread. registerPlayerHandlers must therefore pair each
 * id with the handler that casts to its type.
 */
#include "player/PlayerHandlers.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "player/BagSystem.h"
#include "player/EightSelectOnePanel.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"

#include "player.pb.h"

namespace PlayerHandlers {

namespace {

void onNewDay(google::protobuf::Message& m) {
    const auto& msg = dynamic_cast<DseNewDay&>(m);
    platform::Log::writef("DseNewDay: {} {}", PlayerOptData::getServerTime(), msg.ShortDebugString());
    // Resets both clocks at once; the log line above still shows the display time from before the
    // change.
    PlayerOptData::setServerTime(msg.time());
}

void onPropList(google::protobuf::Message& m) {
    // Stored before the panel opens and the refresh event goes out, so whatever they read is the
    // new list.
    WarehouseOptData::processData(dynamic_cast<DsePropList&>(m).proplist());
    WarehouseSystem::openPanel();
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
}

void onUseProp(google::protobuf::Message& m) { WarehouseSystem::onUsePropReply(dynamic_cast<DseUseProp&>(m)); }

void onSellProp(google::protobuf::Message& m) { WarehouseSystem::onSellPropReply(dynamic_cast<DseSellProp&>(m)); }

void onUsePaperPieceGift(google::protobuf::Message& m) {
    NetServices::LoadingFrame_Hide();
    EightSelectOnePanel::selectResult(dynamic_cast<DseUsePaperPieceGift&>(m).sucess());
}

}  // namespace

void registerPlayerHandlers() {
    BasicWatcher::setHandler(ID_DseNewDay, onNewDay);
    BasicWatcher::setHandler(ID_DsePropList, onPropList);
    BasicWatcher::setHandler(ID_DseUseProp, onUseProp);
    BasicWatcher::setHandler(ID_DseSellProp, onSellProp);
    BasicWatcher::setHandler(ID_DseUsePaperPieceGift, onUsePaperPieceGift);
}

}  // namespace PlayerHandlers
