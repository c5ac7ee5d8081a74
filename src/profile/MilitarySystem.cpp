/*
 * Keeps the latest military rank info and routes the rank's three replies between the network and
 * the screen. A request leaves through SocketSender, its reply comes back to a handler that load()
 * registers, and the handler updates the kept state or calls MilitaryPanel. load() must run first,
 * since these handlers are what connects a reply to this state. The open flag and the kept info
 * share one function-local state.
 */
#include "profile/MilitarySystem.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/PkgMap.h"
#include "platform/Log.h"
#include "profile/MilitaryPanel.h"
#include "profile/MilitaryRankDataLib.h"
#include "profile/ProfileRequests.h"
#include "toolkit/LoadingFrame.h"

#include <vector>

namespace MilitarySystem {
namespace {

struct State {
    bool open = false;
    std::optional<DseMilitaryRankInfo> info;
};
State& st() {
    static State s;
    return s;
}

}  // namespace


void load() {
    st() = State{};
    BasicWatcher::setHandler(ID_DseMilitaryRankInfo, [](google::protobuf::Message& m) {
        const auto* msg = as<DseMilitaryRankInfo>(m);
        if (!msg) return;
        // Stored before the event goes out, so that a listener asking hasReward() already sees
        // this reply's value.
        setpkgdata(*msg);
        EventManager::dispatchGameEvent(EventDefines::EVENT_MILITARY_REFRESH);
        OpenPanel(*msg);
    });
    BasicWatcher::setHandler(ID_DseMilitaryRankGetDailyReward, [](google::protobuf::Message& m) {
        const auto* msg = as<DseMilitaryRankGetDailyReward>(m);
        if (!msg) return;
        LoadingFrame_Hide();
        MilitaryPanel::DailyRewardWind(*msg);
    });
    BasicWatcher::setHandler(ID_DseMilitaryRankUpgrad, [](google::protobuf::Message& m) {
        const auto* msg = as<DseMilitaryRankUpgrad>(m);
        if (!msg) return;
        LoadingFrame_NoImg_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        if (msg->issucess()) MilitaryPanel::updatePanel();
        else MilitaryPanel::UpgradeWind(*msg);
    });
}

void open() {
    st().open = true;
    SocketSender::DceMilitaryRankInfo();
}

void setOpen(bool on) { st().open = on; }
bool isOpen() { return st().open; }

void OpenPanel(const DseMilitaryRankInfo& info) {
    if (!st().open) return;
    setpkgdata(info);
    // Lowered before the screen opens, so one press opens it at most once and later info replies
    // only refresh the kept copy.
    st().open = false;
    MilitaryPanel::open();
}

// Points into the kept state: a later reply overwrites the object it points to, and load()
// destroys it.
const DseMilitaryRankInfo* getpkgdata() { return st().info ? &*st().info : nullptr; }
void setpkgdata(const DseMilitaryRankInfo& info) { st().info = info; }

void markRewardTaken() {
    if (st().info) st().info->set_hasreward(true);
}

std::optional<bool> hasReward() {
    if (!st().info) return std::nullopt;
    return st().info->hasreward();
}

void GetDailyReward() {
    LoadingFrame_Show();
    SocketSender::DceMilitaryRankGetDailyReward();
}

void DceMilitaryRankUpgrad() {
    LoadingFrame_NoImg_Show();
    SocketSender::DceMilitaryRankUpgrad();
}

}  // namespace MilitarySystem
