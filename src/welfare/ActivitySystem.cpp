/*
 * Keeps one shared State that is armed before a request and used up by the reply: each flag is
 * cleared before the screen it guards is opened, so a second reply opens nothing. load() resets
 * that state and registers the packet handlers, which pass each message to the matching reply
 * function. Countdowns are not stored; they are worked out again at each call from the clocks, the
 * registration day, the opening time or the event record. An empty optional means that nothing is
 * running, and that is what their flag functions test.
 */
#include "welfare/ActivitySystem.h"

#include "channels/PayShipModelPanel.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/ModelManager.h"
#include "frame/TimeText.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Clock.h"
#include "player/ItemsShowPanel.h"
#include "player/PlayerOptData.h"
#include "timedevents/ActivityLikeRecharge.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivityWeb.h"

#include "welfare.pb.h"


namespace {

using ActivitySystem::Mode;
using ActivitySystem::Countdown;

struct State {
    bool panelFlag = false;
    Mode panelMode = Mode::First;
    bool showFlag = false;
    bool rechargeEveryFlag = false;
    // Stays set after the popup has opened, until the next claim stores another id or load()
    // resets it. Unset, it is passed on as 0.
    std::optional<int> showItemId;
    // 0 stands for no pending refresh, so it cannot serve as a refresh id.
    int refreshId = 0;
    std::optional<long long> raw;  // the server's opening as sent
    bool cjzjBuild = false, cjzjUpdate = false, cjzjOpen = false;
    // Empty until the first welfare data arrives, which keeps "not known yet" apart from a count
    // of 0.
    std::optional<int> cjzjCharge;
    std::optional<std::vector<int>> cjzjList;
};

State& st() {
    static State s;
    return s;
}

constexpr long long kDay = 86400;

// Rounds down for negative a too, where plain division would round towards zero: floorDiv(-1,
// 86400) is -1, not 0, and floorDiv(-86400, 86400) is also -1. b must be positive.
long long floorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The midnight that ends the device-local day of t.
long long localDayEnd(long long t) {
    // Shifts t to local time, rounds up to the next day boundary and shifts back. With an offset
    // of 7200 and t = 82800, local time is 90000, the boundary is 172800 and the result is 165600.
    // A t exactly on midnight gives the following midnight, so the result is later than t.
    const long long off = platform::clock().utcOffsetSeconds(t);
    return (floorDiv(t + off, kDay) + 1) * kDay - off;
}

std::optional<Countdown> positive(long long r) {
    if (r <= 0) return std::nullopt;
    return ActivitySystem::countdownOf(r);
}

// k days on from the display clock, to that day's end; nothing once k is negative.
std::optional<long long> remainingOfRegDays() {
    // A day count of 1 gives k = 6, a count of 7 gives k = 0 (tonight's midnight), and from 8 on
    // there is nothing left.
    const long long k = 7 - PlayerOptData::getRegDayCount();
    if (k < 0) return std::nullopt;
    const long long s = PlayerOptData::getServerTime();
    return localDayEnd(s + k * kDay) - s;
}

}  // namespace

namespace ActivitySystem {

// Splits seconds by remainders: 93784 becomes {1, 2, 3, 4}. The input must not be negative, or the
// parts come out negative too; callers filter that beforehand.
Countdown countdownOf(long long r) {
    return {static_cast<int>(r / kDay), static_cast<int>((r % kDay) / 3600), static_cast<int>((r % 3600) / 60),
            static_cast<int>(r % 60)};
}

void setActivityPanelFlag(bool flag, Mode mode) {
    st().panelFlag = flag;
    st().panelMode = mode;
}
bool getActivityPanelFlag() { return st().panelFlag; }

void openActivityPanel(const DseActivityData& record) {
    State& s = st();
    if (s.panelFlag) {
        // Cleared before the call, as are the flags below, so that a call which arms its flag
        // again is not undone afterwards.
        s.panelFlag = false;
        ActivityPanel::open(record, s.panelMode);
    }
    // Runs after the opening above, so a pending refresh also reaches a centre that this same
    // reply has just opened.
    if (s.refreshId != 0) {
        const int id = s.refreshId;
        s.refreshId = 0;
        ActivityPanel::refreshPanel(id);
    }
    // Before the ship-model screen builds or refreshes: it reads these.
    s.cjzjList = std::vector<int>(record.rechargelist_func().begin(), record.rechargelist_func().end());
    s.cjzjCharge = record.rechargecount_func();
    if (s.cjzjBuild) {
        s.cjzjBuild = false;
        PayShipModelPanel::open();
    }
    // The update request is used up even when the ship-model screen is not open; it does not wait
    // for a later opening.
    if (s.cjzjUpdate) {
        s.cjzjUpdate = false;
        if (s.cjzjOpen) PayShipModelPanel::updateUI();
    }
}

void setRefreshFlag(int id) { st().refreshId = id; }
int getRefreshFlag() { return st().refreshId; }

void setActivityShowPanelFlag(bool flag) { st().showFlag = flag; }
bool getActivityShowPanelFlag() { return st().showFlag; }
void setActivityShowPanelItemId(int id) { st().showItemId = id; }

void openActivityShowPanel(int recordId) {
    if (!st().showFlag) return;
    st().showFlag = false;
    // The claim's record id becomes the popup's kind: record 5 looks the stored id up in the
    // level-reward table.
    ActivityShowPanel::open(recordId, st().showItemId.value_or(0));
}

void SetRechargeEveryFlag(bool flag) { st().rechargeEveryFlag = flag; }
bool getRechargeEveryFlag() { return st().rechargeEveryFlag; }

void ShowRechargeEvery() {
    if (!st().rechargeEveryFlag) return;
    st().rechargeEveryFlag = false;
    ActivityLikeRecharge::open();
}

void setCJZJData(bool build, bool update) {
    st().cjzjBuild = build;
    st().cjzjUpdate = update;
}
std::optional<int> getCJZJCharge() { return st().cjzjCharge; }
std::optional<std::vector<int>> getCJZJList() { return st().cjzjList; }
void setCJZJOpen(bool open) { st().cjzjOpen = open; }
bool getCJZJOpen() { return st().cjzjOpen; }

void setStartTime(const DseStartServerActivity& msg) {
    if (msg.startserveractivity_size() == 0) return;
    st().raw = msg.startserveractivity(0).starttime();
    // The recharge-rewards icon runs on this time: the HUD lays its event icons out again.
    EventManager::dispatchGameEvent(EventDefines::EVENT_START_TIME_REFRESH);
}

std::optional<long long> getRawServerStartTime() { return st().raw; }

std::optional<long long> getServerStartTime() {
    if (!st().raw) return std::nullopt;
    return GlobalSystem::timeZoneChange(*st().raw);
}

std::optional<long long> daysSinceOpening() {
    const auto start = getServerStartTime();
    if (!start) return std::nullopt;
    // Rounded down, so a display clock one second before the opening gives -1 rather than 0.
    return floorDiv(PlayerOptData::getServerTime() - *start, kDay);
}

std::optional<Countdown> getStartTime() {
    const auto start = getServerStartTime();
    if (!start) return std::nullopt;
    // Day boundaries are taken in the server's zone, not the device's. In zone 8 an opening at
    // 72000 is 100800 local, on day 1; the end is the start of local day 8, 691200 - 28800 =
    // 662400. An opening at 04:00 local time therefore runs 6 days and 20 hours, not a full 7
    // days.
    const long long z = static_cast<long long>(PlayerOptData::getTimeZone()) * 3600;
    const long long end = (floorDiv(*start + z, kDay) + 7) * kDay - z;
    return positive(end - PlayerOptData::getOldServerTime());
}
bool getStartFlag() { return getStartTime().has_value(); }

std::optional<Countdown> getLimitWarTime() {
    const auto r = remainingOfRegDays();
    return r ? positive(*r) : std::nullopt;
}
bool getLimitWarFlag() { return getLimitWarTime().has_value(); }

std::optional<Countdown> getRechargeEveryDayTime() {
    const auto event = ModelManager::getModelDataByID(28);
    if (!event) return std::nullopt;
    // A player who registered after the event began gets a window counted from registration;
    // everyone else, a registration at the very start included, shares the event's own window.
    if (event->startTime < PlayerOptData::getRegtime()) {
        const auto r = remainingOfRegDays();
        if (!r || *r < 0) return std::nullopt;
        return countdownOf(*r);
    }
    const long long s = PlayerOptData::getServerTime();
    // Both ends are inside the window. At endTime itself the countdown is {0, 0, 0, 0}, which is
    // still a value, so the flag function returns true.
    if (s < event->startTime || s > event->endTime) return std::nullopt;
    return countdownOf(event->endTime - s);
}
bool getRechargeEveryDayFlag() { return getRechargeEveryDayTime().has_value(); }

void onActivityData(const DseActivityData& msg) {
    EventManager::dispatchGameEvent(EventDefines::EVENT_ACTIVITY_DATA_FLAG, &msg);
    openActivityPanel(msg);
    LoadingFrame_Hide();
}

void onActivity(const DseActivity& msg) {
    LoadingFrame_Hide();
    ActivityPanel::claimAnswered();  // the refresh below redraws its tab
    EventManager::dispatchGameEvent(EventDefines::EVENT_ACTIVITY_REFRESH, msg);
    // These ids show their own result text, for success and failure alike, and return without
    // opening or disarming the reward popup.
    switch (msg.id()) {
    case 8: ActivityPanel::ShowGrowupBuyWord(msg.res()); return;
    case 9: ActivityPanel::ShowGrowupHavWord(msg.res()); return;
    case 10: ActivityPanel::ShowXFFLWord(msg.res()); return;
    case 11: ActivityPanel::ShowSRWord(msg.res()); return;
    case 12:
        PayShipModelPanel::ShowNotice(msg.res());
        return;
    default: break;
    }
    // Only a successful claim with an id above 2 can reach the popup, and it still opens only when
    // armed. Ids 1 and 2 get the result text below even on success.
    if (msg.res() == 0 && msg.id() > 2) {
        openActivityShowPanel(msg.id());
        return;
    }
    // Disarms after a failed claim. Otherwise the flag would outlive it, and a later successful
    // reply could open the popup nobody armed for it.
    setActivityShowPanelFlag(false);
    ActivityPanel::Wind_Words(msg.res());
}

void onMonthSignTake(const DseMonthSignTake& msg) {
    switch (msg.result()) {
    case 0:
        ActivityPanel::refreshPanel(99);
        BagChestOpenPanel::open(rewardRecords(msg.droplist()), false, 0,
                                RewardPopupActions::titled(Config_LocaleText::lang("panel_monthSignIn_tit2")));
        break;
    case 1: GlobalSystem::toastKey("panel_monthSignIn_repeat"); break;
    case 2: GlobalSystem::toastKey("panel_monthSignIn_timeOver"); break;
    default: break;
    }
    // Reached from each case, unknown results included, so the overlay does not stay up after an
    // answer.
    LoadingFrame_Hide();
}

void onMisteryShopRefresh(const DseMisteryShopRefresh& msg) {
    LoadingFrame_Hide();
    // Result 3 has a notice of its own; each other non-zero result shares the last one.
    GlobalSystem::toastKey(msg.res() == 0   ? "panel_misteryShop_notice1"
             : msg.res() == 3 ? "panel_misteryShop_notice2"
                              : "panel_misteryShop_notice1_1");
}

void load() {
    // Clears both stores, this State and the invitation record, before handlers are registered
    // that could write to them.
    st() = State{};
    resetWeb();
    EventManager::addEventListener(EventDefines::EVENT_PLAYER_LEVEL_UP, &onLevelUp);
    // The message itself is not used; the step only serves as the moment to send the request.
    BasicWatcher::setUserDataStep("ActivitySystem.getTenPackage", [](google::protobuf::Message&) { getTenPackage(); });
    BasicWatcher::setHandler(ID_DseStartServerActivity, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseStartServerActivity>(m)) setStartTime(*msg);
    });
    BasicWatcher::setHandler(ID_DseActivityData, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseActivityData>(m)) onActivityData(*msg);
    });
    BasicWatcher::setHandler(ID_DseActivity, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseActivity>(m)) onActivity(*msg);
    });
    BasicWatcher::setHandler(ID_DseMonthSignTake, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseMonthSignTake>(m)) onMonthSignTake(*msg);
    });
    BasicWatcher::setHandler(ID_DseMisteryShopRefresh, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseMisteryShopRefresh>(m)) onMisteryShopRefresh(*msg);
    });
}

}  // namespace ActivitySystem
