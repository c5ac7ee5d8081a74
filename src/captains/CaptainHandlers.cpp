/*
 * Takes the server's captain messages from the packet dispatcher to the captain data and panels.
 * Each handler that reads its message casts it first and leaves without any effect if the cast
 * fails. List and update messages go into the stored data; replies to an action take down the busy
 * overlay and hand their result code to a panel to word. Many then dispatch the refresh event,
 * after the data and panels have been dealt with, so listeners run last.
 */
#include "captains/CaptainHandlers.h"

#include "captains/JianXhangDuiHuanPanel.h"
#include "captains/JianZhangChangePanel.h"
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianZhangDuiHuanGetPanel.h"
#include "captains/JianZhangJinShengPanel.h"
#include "captains/JianZhangOptData.h"
#include "captains/JianZhangRetiredPanel.h"
#include "captains/JianZhangShopPanel.h"
#include "captains/JianZhangSystem.h"
#include "captains/JianZhangUpgradePanel.h"
#include "captains/JianzhangPanel.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"

#include "captains.pb.h"

namespace {

void refresh() { EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM); }

// Writes the message's type and all its fields on a single log line.
void logged(const google::protobuf::Message& m) {
    platform::Log::writef("{} {}", m.GetTypeName(), m.ShortDebugString());
}

void onCaptainList(google::protobuf::Message& m) {
    const auto* msg = as<DseCaptainList>(m);
    if (!msg) return;
    JianZhangOptData::processData(msg->captainlist());
    refresh();
}

// Stores the pieces without dispatching the refresh event, unlike the captain list.
void onPieceList(google::protobuf::Message& m) {
    const auto* msg = as<DseCaptainPieceList>(m);
    if (!msg) return;
    JianZhangOptData::addPieceData(msg->captainpiecelist());
}

// The data is set before the panel opens, so the panel can be built from it. The message itself
// opens the panel, so asking for this data also means asking for the screen.
void onCaptainData(google::protobuf::Message& m) {
    const auto* msg = as<DseCaptainData>(m);
    if (!msg) return;
    JianZhangSystem::setData(*msg);
    JianZhangSystem::OpenPanel();
}

void onFirstFlag(google::protobuf::Message&) { EventManager::dispatchGameEvent(EventDefines::EVENT_CAPTAIN_FIRST_FLAG); }

// The new captain is stored before the detail panel and the listeners are told, or they would draw
// the old one. A message without a captain changes no data but still redraws.
void onUpdateCaptain(google::protobuf::Message& m) {
    const auto* msg = as<DseUpdateCaptain>(m);
    if (!msg) return;
    if (msg->has_captain()) JianZhangOptData::UpdateCaptain(msg->captain());
    JianZhangDetailPanel::Fresh();
    refresh();
}

// Only words the result: no captain data is changed and no refresh event is sent from here.
void onUpgrade(google::protobuf::Message& m) {
    const auto* msg = as<DseUpgradeCaptain>(m);
    if (!msg) return;
    LoadingFrame_NoImg_Hide();
    JianZhangUpgradePanel::Wind_Words(msg->res());
}

void onPromote(google::protobuf::Message& m) {
    const auto* msg = as<DsePromoteCaptain>(m);
    if (!msg) return;
    logged(m);
    LoadingFrame_NoImg_Hide();
    JianZhangJinShengPanel::Wind_Words(msg->res());
    refresh();
}

void onCompose(google::protobuf::Message& m) {
    const auto* msg = as<DseComposeCaptain>(m);
    if (!msg) return;
    LoadingFrame_NoImg_Hide();
    JianzhangPanel::Hecheng_wind_word(msg->res());
    JianZhangDetailPanel::Fresh();
    refresh();
}

// The retirement panel closes whatever the result code, so after a refusal the player has to open
// it again.
void onFire(google::protobuf::Message& m) {
    const auto* msg = as<DseFireCaptain>(m);
    if (!msg) return;
    logged(m);
    LoadingFrame_NoImg_Hide();
    JianzhangPanel::Jiegu_wind_word(msg->res());
    JianZhangRetiredPanel::Close();
    refresh();
}

void onExchange(google::protobuf::Message& m) {
    const auto* msg = as<DseExchangeCaptain>(m);
    if (!msg) return;
    logged(m);
    LoadingFrame_NoImg_Hide();
    JianXhangDuiHuanPanel::Wind_Words(msg->res());
    // Only result 0 shows what was received. A result panel already on screen is refilled in
    // place, so a second exchange does not stack another one over it.
    if (msg->res() == 0) {
        if (!JianZhangDuiHuanGetPanel::IsPanel()) JianZhangDuiHuanGetPanel::open(msg->id(), msg->ishave());
        else JianZhangDuiHuanGetPanel::ReSet(msg->id(), msg->ishave());
    }
    refresh();
}

void onRecruit(google::protobuf::Message& m) {
    const auto* msg = as<DseRecruitCaptain>(m);
    if (!msg) return;
    logged(m);
    LoadingFrame_NoImg_Hide();
    JianzhangPanel::RecruitCaptain_wind_word(msg->res());
    // The shop closes on failure too, and before the result screen opens.
    JianZhangShopPanel::close();
    if (msg->res() == 0) {
        // The number of ids in the reply picks the screen, not the mode that was requested: one id
        // goes to the single screen, and any other count, say three, to the screen for ten.
        if (msg->captainid_size() == 1) JianzhangPanel::OneOpen(*msg);
        else JianzhangPanel::TenOpen(*msg);
    }
    refresh();
}

void onBuyRecruitItem(google::protobuf::Message& m) {
    const auto* msg = as<DseBuyRecruitItem>(m);
    if (!msg) return;
    logged(m);
    LoadingFrame_NoImg_Hide();
    JianzhangPanel::BuyRecruitItem_wind_word(msg->res());
    refresh();
}

// The result is worded before the change panel closes, and the panel closes on a refusal as well.
void onEquip(google::protobuf::Message& m) {
    const auto* msg = as<DseEquipCaptain>(m);
    if (!msg) return;
    logged(m);
    LoadingFrame_NoImg_Hide();
    JianZhangChangePanel::wind(msg->res());
    JianZhangChangePanel::CloseWindow();
    refresh();
}

}  // namespace

namespace CaptainHandlers {

// The handlers above are local to this source, so these rows are the only way to them; a new
// captain message needs its row here.
void registerCaptainsHandlers() {
    BasicWatcher::setHandler(ID_DseCaptainList, onCaptainList);
    BasicWatcher::setHandler(ID_DseCaptainPieceList, onPieceList);
    BasicWatcher::setHandler(ID_DseCaptainData, onCaptainData);
    BasicWatcher::setHandler(ID_DseUpdateCaptain, onUpdateCaptain);
    BasicWatcher::setHandler(ID_DseUpgradeCaptain, onUpgrade);
    BasicWatcher::setHandler(ID_DseComposeCaptain, onCompose);
    BasicWatcher::setHandler(ID_DseFireCaptain, onFire);
    BasicWatcher::setHandler(ID_DsePromoteCaptain, onPromote);
    BasicWatcher::setHandler(ID_DseExchangeCaptain, onExchange);
    BasicWatcher::setHandler(ID_DseRecruitCaptain, onRecruit);
    BasicWatcher::setHandler(ID_DseBuyRecruitItem, onBuyRecruitItem);
    BasicWatcher::setHandler(ID_DseEquipCaptain, onEquip);
    BasicWatcher::setHandler(ID_DseCaptainFirstFlag, onFirstFlag);
}

}  // namespace CaptainHandlers
