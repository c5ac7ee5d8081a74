/*
 * Applies the server's ship-growth replies: a handler casts the message, stores any data it
 * carries, then tells the screens by an event or a direct call. registerShipGrowthHandlers binds
 * the handlers to their packet ids and has to run before those packets arrive. Order inside a
 * handler matters, because a screen may read the stored data as soon as it is told.
 */
#include "shipgrowth/ShipGrowthHandlers.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "shipgrowth/PaperOptData.h"
#include "shipgrowth/PaperPanel.h"
#include "shipgrowth/PaperSystem.h"
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"
#include "tutorial/TutorialManager.h"
#include "toolkit/LoadingFrame.h"

#include "shipgrowth.pb.h"

namespace {

void dispatch(const Event<void>& event) { EventManager::dispatchGameEvent(event); }

void onPaperList(google::protobuf::Message& m) {
    const auto* msg = as<DsePaperList>(m);
    // When as<> yields null the handler leaves before it changes anything; the others do the same.
    if (!msg) return;
    PaperOptData::processData(msg->paperlist());
    dispatch(EventDefines::EVENT_PAPER_REFRESH);
}

void onPaperPieceList(google::protobuf::Message& m) {
    const auto* msg = as<DsePaperPieceList>(m);
    if (!msg) return;
    PaperOptData::addPieceData(msg->paperpiecelist());
    // The pieces are stored first, so an exchange screen opened here starts with the new amounts.
    PaperSystem::openPanel();
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
}

void onPaperChargeCount(google::protobuf::Message& m) {
    const auto* msg = as<DsePaperChargeCount>(m);
    if (!msg) return;
    PaperOptData::addPieceChargeCountData(msg->paperchargecountdata());
}

void onChargePaper(google::protobuf::Message& m) {
    const auto* msg = as<DseChargePaper>(m);
    if (!msg) return;
    PaperOptData::addPieceChargeCountreferData(msg->id(), msg->count());
    PaperPanel::Wind_Words(msg->res(), msg->id());
    dispatch(EventDefines::EVENT_REFRESH_ITEM);
    // Takes down the overlay that SocketSender::ChargePaper put up; compose and exchange both end
    // here.
    LoadingFrame_Hide();
}

void onSalePaper(google::protobuf::Message& m) {
    const auto* msg = as<DseSalePaper>(m);
    if (!msg) return;
    ShipyardPanel::Wind_Words(ShipyardPanel::WORDS_RESEARCH, msg->res());
}

void onTrain(google::protobuf::Message& m) {
    const auto* msg = as<DseTrain>(m);
    if (!msg) return;
    // Only res 0 refreshes the items, while the result is passed on for any res.
    if (msg->res() == 0) dispatch(EventDefines::EVENT_REFRESH_ITEM);
    TrainPanel::Wind_Words(msg->res(), msg->type());
}

void onUpgradeSkill(google::protobuf::Message& m) {
    const auto* msg = as<DseUpgradeSkill>(m);
    if (!msg) return;
    LoadingFrame_NoImg_Hide();
    TutorialManager::setStep();
    TutorialManager::RunStep();
    // Independent of the branch below: a res of -1 calls AutoUpgrade and is still reported, by the
    // result panel when byauto is set, otherwise by Wind_Words.
    if (msg->res() == -1) SkillPanel::AutoUpgrade();
    if (msg->byauto()) SkillUpResultPanel::open(*msg);
    else SkillPanel::Wind_Words(msg->res(), msg->getprof());
}

}  // namespace

namespace ShipGrowthHandlers {

void registerShipGrowthHandlers() {
    BasicWatcher::setHandler(ID_DsePaperList, onPaperList);
    BasicWatcher::setHandler(ID_DsePaperPieceList, onPaperPieceList);
    BasicWatcher::setHandler(ID_DsePaperChargeCount, onPaperChargeCount);
    BasicWatcher::setHandler(ID_DseChargePaper, onChargePaper);
    BasicWatcher::setHandler(ID_DseSalePaper, onSalePaper);
    BasicWatcher::setHandler(ID_DseTrain, onTrain);
    BasicWatcher::setHandler(ID_DseUpgradeSkill, onUpgradeSkill);
}

}  // namespace ShipGrowthHandlers
