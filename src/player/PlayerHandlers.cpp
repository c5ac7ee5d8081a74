#include "player/PlayerHandlers.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "harbour/CanUseSystem.h"
#include "net/BasicWatcher.h"
#include "net/NetServices.h"
#include "net/PacketIds.h"
#include "player/BagSystem.h"
#include "player/EightSelectOnePanel.h"
#include "player/PlayerOptData.h"
#include "player/WarehouseOptData.h"

#include "player.pb.h"
#include "toolkit.pb.h"

namespace PlayerHandlers {

namespace {

Hooks& hooks() {
    static Hooks h;
    return h;
}

void onNewDay(google::protobuf::Message& m) {
    PlayerOptData::setServerTime(dynamic_cast<DseNewDay&>(m).time());
}

void onPropList(google::protobuf::Message& m) {
    WarehouseOptData::processData(dynamic_cast<DsePropList&>(m).proplist());
    WarehouseSystem::openPanel();
    EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM);
    if (hooks().showBagCanUse) hooks().showBagCanUse();
}

void onUseProp(google::protobuf::Message& m) { WarehouseSystem::onUsePropReply(dynamic_cast<DseUseProp&>(m)); }

void onSellProp(google::protobuf::Message& m) { WarehouseSystem::onSellPropReply(dynamic_cast<DseSellProp&>(m)); }

void onUsePaperPieceGift(google::protobuf::Message& m) {
    NetServices::LoadingFrame_Hide();
    EightSelectOnePanel::selectResult(dynamic_cast<DseUsePaperPieceGift&>(m).sucess());
}

void onActiveTips(google::protobuf::Message& m) { CanUseSystem::applyActiveTips(dynamic_cast<DseActiveTips&>(m)); }

}  // namespace

void setHooks(Hooks h) { hooks() = std::move(h); }

void registerPlayerHandlers() {
    BasicWatcher::setHandler(ID_DseNewDay, onNewDay);
    BasicWatcher::setHandler(ID_DsePropList, onPropList);
    BasicWatcher::setHandler(ID_DseUseProp, onUseProp);
    BasicWatcher::setHandler(ID_DseSellProp, onSellProp);
    BasicWatcher::setHandler(ID_DseUsePaperPieceGift, onUsePaperPieceGift);
    BasicWatcher::setHandler(ID_DseActiveTips, onActiveTips);
}

}  // namespace PlayerHandlers
