/*
 * Opens two event screens in two steps: a button sets a flag and sends a request, and the reply
 * opens the screen only if that flag is still set. The flags live in one function-local state
 * shared by the buttons, the Show functions and the reset. The handlers of the gift and envelope
 * results ignore the flags and pass their outcome on directly. loadTimedEventOpenings must run
 * before a reply is expected, since it registers the handlers.
 */
#include "timedevents/EventOpenings.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "timedevents/ActivityRedBagPanel.h"
#include "timedevents/ActivityValentinesDayXQPanel.h"
#include "timedevents/ActivtyValentinesDayPanel.h"
#include "timedevents/ValentineRequests.h"
#include "toolkit/LoadingFrame.h"

#include "timedevents.pb.h"

#include <string>

namespace ActivitySystem {

namespace {

struct State {
    bool valentineFlag = false;
    bool redBagFlag = false;
};
State& st() {
    static State s;
    return s;
}

// The loading frame goes before the type check, so a message of another type still ends the wait.
void onValentineData(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseValentineDataRequest>(m)) ShowValentinesDayPanel(*msg);
}

void onValentineGift(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseValentineGiveGift>(m);
    if (!msg) return;
    const int r = msg->result();
    // Only result 0 reaches the panel, with the new rose count and the drops; other codes end as a
    // toast.
    if (r == 0) return ActivtyValentinesDayPanel::refresPanel(msg->redrose(), msg->droplist());
    // The code follows "text_2": code 1 reads text_21, code 2 text_22.
    GlobalSystem::toastKey(std::string("panel_activty_valentines_day_text_") + "2" + std::to_string(r));
}

void onBonusFlyData(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseBonusFlyDataRequest>(m)) ShowRedBagPanel(msg->bonuslist());
}

void onBonusFly(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseBonusFlyRequest>(m);
    if (!msg) return;
    // A failure returns before the envelope list or the reward screen is touched; code 3, for
    // instance, toasts the key ending in "_3".
    if (const int r = msg->result(); r != 0) {
        GlobalSystem::toastKey("panel_activity_red_bag_error_txt_" + std::to_string(r));
        return;
    }
    // A success without the list leaves the envelopes as drawn.
    if (msg->has_data()) ActivityRedBagPanel::initData(msg->data());
    ActivityRedBagShowPanel::open(msg->cash(), msg->gold());
}

}  // namespace

void openValentinesDayPanel() {
    st().valentineFlag = true;
    SocketSender::GetValentineData();
}

void ShowValentinesDayPanel(const DseValentineDataRequest& msg) {
    if (!st().valentineFlag) return;
    // Disarmed before opening, so a second data reply finds the flag down and opens nothing.
    st().valentineFlag = false;
    ActivtyValentinesDayPanel::open(msg);
}

void SetRedBagPanelFlag(bool flag) { st().redBagFlag = flag; }

void openRedBagPanel() {
    SetRedBagPanelFlag(true);
    SocketSender::GetBonusFlyData();
}

void ShowRedBagPanel(const BonusFlyList& list) {
    if (!st().redBagFlag) return;
    st().redBagFlag = false;
    ActivityRedBagPanel::open(list);
}

void loadTimedEventOpenings() {
    // A fresh State drops both flags, so a request armed before this call no longer opens its
    // screen.
    st() = State{};
    ActivtyValentinesDayPanel::load();
    ActivityValentinesDayXQPanel::load();
    ActivityRedBagPanel::load();
    BasicWatcher::setHandler(ID_DseValentineDataRequest, onValentineData);
    BasicWatcher::setHandler(ID_DseValentineGiveGift, onValentineGift);
    BasicWatcher::setHandler(ID_DseBonusFlyDataRequest, onBonusFlyData);
    BasicWatcher::setHandler(ID_DseBonusFlyRequest, onBonusFly);
}

}  // namespace ActivitySystem
