/*
 * Receives the medal and decoration replies, casts each to its message type and passes it to the
 * data module, panel or decoration systems concerned. A successful lighting is not acted on in its
 * own reply: the row moves when a chain-state message brings a higher lit count. The decoration
 * replies take the busy overlay down before anything else, while the chain-state reply leaves that
 * to the medal panel's constructor. Nothing arrives here until registerMedalsHandlers() has run.
 */
#include "medals/MedalHandlers.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "medals/DecorationDataSystem.h"
#include "medals/DecorationSystems.h"
#include "medals/MedalDataLib.h"
#include "medals/MedalPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"

#include "medals.pb.h"

namespace {

void onMedalData(google::protobuf::Message& m) {
    const auto* msg = as<DseMedalData>(m);
    if (!msg) return;
    MedalDataLib::processServerData(*msg);
}

// Acts on refusals 1 to 3 only. Any other result returns early and leaves the next medal locked,
// because the chain-state message releases it in MedalPanel::medalAction.
void onGetMedal(google::protobuf::Message& m) {
    const auto* msg = as<DseGetMedal>(m);
    if (!msg) return;
    platform::Log::writef("DseGetMedal res:{}", msg->res());
    const char* key = nullptr;
    switch (msg->res()) {
    case 1: key = "panel_medal_limit"; break;
    case 2: key = "panel_medal_noCoin"; break;
    case 3: key = "panel_medal_noStar"; break;
    default: return;
    }
    // Releases the lock taken in MedalPanel::touchNext, so the player can try again after reading
    // the toast.
    MedalPanel::openTouch();
    GlobalSystem::toastKey(key);
}

void onSoulList(google::protobuf::Message& m) {
    const auto* msg = as<DseSoulList>(m);
    // Hidden before the null check, so that a message that fails the cast cannot leave the overlay
    // standing.
    LoadingFrame_Hide();
    if (!msg) return;
    DecorationDataSystem::onListResponse(*msg);
    DecorationGenerateSystem::onEnterResponse(*msg);
}

void onSoul(google::protobuf::Message& m) {
    const auto* msg = as<DseSoul>(m);
    LoadingFrame_Hide();
    if (!msg) return;
    platform::Log::writef("DseSoul type:{} res:{} found:{} second:{} point:{} count:{}", msg->type(), msg->res(),
                          msg->soullist_size(), msg->soullist2_size(), msg->point(), msg->count());
    // One reply type serves three systems; each is handed the same message.
    DecorationGenerateSystem::onGenerateResult(*msg);
    DecorationSeniorSystem::onGenerateSeniorResult(*msg);
    DecorationQuickSystem::onGenerateQuickResult(*msg);
}

void onSoulEat(google::protobuf::Message& m) {
    const auto* msg = as<DseSoulEat>(m);
    LoadingFrame_Hide();
    if (!msg) return;
    platform::Log::writef("DseSoulEat res:{}", msg->res());
    DecorationUpgradeSystem::onUpgrade(*msg);
}

void onEquipSoul(google::protobuf::Message& m) {
    const auto* msg = as<DseEquipSoul>(m);
    LoadingFrame_Hide();
    if (!msg) return;
    platform::Log::writef("DseEquipSoul res:{} pos:{}", msg->res(), msg->pos());
    DecorationChangeSystem::onEquip(*msg);
}

// Drops the overlay and logs the result; no decoration state changes here.
void onUnEquipSoul(google::protobuf::Message& m) {
    const auto* msg = as<DseUnEquipSoul>(m);
    LoadingFrame_Hide();
    if (msg) platform::Log::writef("DseUnEquipSoul res:{} pos:{}", msg->res(), msg->pos());
}

}  // namespace

namespace MedalHandlers {

void registerMedalsHandlers() {
    BasicWatcher::setHandler(ID_DseMedalData, onMedalData);
    BasicWatcher::setHandler(ID_DseGetMedal, onGetMedal);
    BasicWatcher::setHandler(ID_DseSoulList, onSoulList);
    BasicWatcher::setHandler(ID_DseSoul, onSoul);
    BasicWatcher::setHandler(ID_DseSoulEat, onSoulEat);
    BasicWatcher::setHandler(ID_DseEquipSoul, onEquipSoul);
    BasicWatcher::setHandler(ID_DseUnEquipSoul, onUnEquipSoul);
}

}  // namespace MedalHandlers
