/*
 * Holds today's recharge total and the wheels already spun, and stands between the wheel screen
 * and the server. The data reply fills this state and then opens the screen. Choujiang tests a
 * spin against the same state before sending it, and the spin's reply goes to
 * ZhuanpanPanel::wind_word with its prize. load clears the state and registers both reply
 * handlers, so it has to run before a request is answered.
 */
#include "luckydraws/ZhuanPanSystem.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "luckydraws/LuckyWheelRewardDataLib.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "platform/Log.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/RewardCell.h"

#include "common.pb.h"
#include "luckydraws.pb.h"

#include <algorithm>

namespace ZhuanPanSystem {

namespace {
struct State {
    // Empty until the first data reply, which keeps "not known yet" apart from a recharge of 0;
    // Choujiang refuses a spin in the first case.
    std::optional<int> total;
    std::vector<int> spun;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void load() {
    st() = State{};
    registerZhuanPanHandlers();
}

void SendOpenSocket() {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_NoImg_Show();
    SocketSender::LuckyWheelActivityData();
}

void setValue(int total, std::vector<int> spun) {
    st().total = total;
    st().spun = std::move(spun);
}
std::optional<int> rechargeCountToday() { return st().total; }
const std::vector<int>& lotterylist() { return st().spun; }

void OpenPanel() { ZhuanpanPanel::open(); }

void Choujiang(int wheel) {
    using Config_LocaleText::lang;
    const auto& spun = st().spun;
    // The spun test comes before the threshold test, so a wheel that fails both gets the toast for
    // a spent wheel.
    if (std::find(spun.begin(), spun.end(), wheel) != spun.end())
        return GlobalSystem::toastKey("panel_zhuanpan_txt_wind_2");
    const LuckyWheelRewardRow* tier = LuckyWheelRewardDataLib::getDataByid(wheel);
    // The order matters: an unknown wheel has no row and an unset total has no value, and both
    // must be ruled out before they are read. The threshold itself is enough: with 100 required, a
    // total of 99 is refused and 100 passes.
    if (!tier || !st().total || *st().total < tier->rechargeCount) return GlobalSystem::toastKey("panel_zhuanpan_txt_wind_4");
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_NoImg_Show();
    SocketSender::LuckyWheelActivity(wheel);
}

void registerZhuanPanHandlers() {
    BasicWatcher::setHandler(ID_DseLuckyWheelActivityData, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLuckyWheelActivityData>(m);
        if (!msg) return;
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        LoadingFrame_Hide();
        // The list is copied out of the message into a vector that the state then owns.
        setValue(msg->rechargecounttoday(), {msg->lotterylist().begin(), msg->lotterylist().end()});
        OpenPanel();
    });
    BasicWatcher::setHandler(ID_DseLuckyWheelActivity, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLuckyWheelActivity>(m);
        if (!msg) return;
        LoadingFrame_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        std::optional<Prize> prize;
        // The prize is the first drop of the list. An empty list leaves it unset, which wind_word
        // handles apart from a real prize.
        if (msg->plist().droplist_size() > 0) {
            const DropData& d = msg->plist().droplist(0);
            prize = Prize{d.type(), d.id(), d.count()};
        }
        ZhuanpanPanel::wind_word(msg->res(), prize);
    });
}

}  // namespace ZhuanPanSystem

namespace SocketSender {

void LuckyWheelActivityData() { send(prototype<::DceLuckyWheelActivityData>(ID_DceLuckyWheelActivityData)); }

void LuckyWheelActivity(int wheel) {
    if (auto* m = prototype<::DceLuckyWheelActivity>(ID_DceLuckyWheelActivity)) {
        m->set_type(wheel);
        send(m);
    }
}

}  // namespace SocketSender
