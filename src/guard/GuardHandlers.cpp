#include "guard/GuardHandlers.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "guard/GuardOptData.h"
#include "guard/GuardSystem.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include "guard.pb.h"

#include <string>

using Config_LocaleText::lang;
using GlobalSystem::toastKey;

namespace {

// From this VIP level on a refused purchase says the daily limit is reached, not that a higher
// VIP level buys more.
constexpr int TOP_WORDING_VIP = 13;

void vipLimitToast() {
    toastKey(PlayerOptData::getViplevel() < TOP_WORDING_VIP ? "panel_oil_txt_windword_5" : "panel_oil_txt_windword_4");
}

void onEnterGuard(google::protobuf::Message& m) {
    const auto* msg = as<DseEnterGuard>(m);
    if (!msg) return;
    GuardOptData::processGuardData(*msg);
    LoadingFrame_Hide();
}

void onResetGuard(google::protobuf::Message& m) {
    const auto* msg = as<DseResetGuard>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    switch (msg->res()) {
        case 0: toastKey("panel_oilfiled_reset_0"); break;
        case 1: toastKey("panel_oilfiled_reset_1"); break;
        case 2: toastKey("panel_oil_txt_windword_2"); break;
        case 3: vipLimitToast(); break;
        case 4: toastKey("panel_oilfiled_buy_7"); break;
        default: break;
    }
}

void onBuyGuard(google::protobuf::Message& m) {
    const auto* msg = as<DseBuyGuard>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    switch (msg->res()) {
        case 0: toastKey(msg->type() == 3 ? "panel_oilfiled_skip_7" : "panel_oil_txt_windword_1"); break;
        case 1:
        case 3: vipLimitToast(); break;
        case 2: toastKey("panel_oil_txt_windword_2"); break;
        case 4: toastKey("panel_oilfiled_buy_7"); break;
        case 5: toastKey("panel_oilfiled_buy_8"); break;
        default: break;
    }
}

void onGuardStage(google::protobuf::Message& m) {
    const auto* msg = as<DseGuardStage>(m);
    if (!msg) return;
    LoadingFrame_Hide();
    if (msg->res() == 0) {
        toastKey(msg->sweep() ? "panel_oilfiled_skip_6" : "panel_oilfiled_txt_btn_3");
        return;
    }
    const GuardOptData* r = GuardOptData::getGuardData();
    if (!r) return;
    const int cur = r->data.curstage(), max = r->data.maxstage();
    if (msg->endid() > max) toastKey("panel_oilfiled_skip_5", max);
    else if (msg->endid() < cur + 1) toastKey("panel_oilfiled_skip_4", cur == max ? max : cur + 1);
}

void onGetGuardRank(google::protobuf::Message& m) {
    if (const auto* msg = as<DseGetGuardRank>(m)) GuardSystem::openGuardOilPanel(msg->rank());
}

}  // namespace

namespace GuardHandlers {

void registerGuardHandlers() {
    BasicWatcher::setHandler(ID_DseEnterGuard, onEnterGuard);
    BasicWatcher::setHandler(ID_DseResetGuard, onResetGuard);
    BasicWatcher::setHandler(ID_DseBuyGuard, onBuyGuard);
    BasicWatcher::setHandler(ID_DseGuardStage, onGuardStage);
    BasicWatcher::setHandler(ID_DseGetGuardRank, onGetGuardRank);
    registerQuestionHandlers();
}

}  // namespace GuardHandlers
