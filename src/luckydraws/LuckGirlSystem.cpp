/*
 * Keeps the goddess's data between server replies and screen, and decides what each reply may
 * show. A pool reply opens the screen when the open flag is armed, or updates it when it is
 * already open. A draw's answer is stored first; then one won slot starts the light's run and any
 * other number the blinking of the whole wheel. The requests behind a player's tap put up the busy
 * overlay and their replies take it down; the timed pool refresh shows none.
 */
#include "luckydraws/LuckGirlSystem.h"

#include "frame/Constants.h"
#include "frame/Convert.h"
#include "frame/MainSystem.h"
#include "timedevents/YYActivitySystem.h"
#include "luckydraws/LuckGirlPanel.h"
#include "luckydraws/LuckGirlRequests.h"
#include "luckydraws/LuckgirlRewardPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "player/ClientDropDataLib.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include "luckydraws.pb.h"

namespace {

using namespace LuckGirlSystem;

// The flag open means that the next pool reply should open the screen; isOpen tells that the
// screen is up. The response holds the latest total and winners for a later display, apart from
// the pool that the free-draw time is read from.
struct State {
    bool open = false;
    std::optional<Pool> pool;
    std::optional<DrawAnswer> answer;
    Response response;
    bool isOpen = false;
    int points = 0;
    std::vector<int> rewardlist;
};

State& st() {
    static State s;
    return s;
}

std::vector<Drop> drops(const DropList& list) {
    std::vector<Drop> out;
    for (const DropData& d : list.droplist()) out.push_back({d.type(), d.id(), d.count()});
    return out;
}

Pool poolOf(const DseLuckyGoddessData& msg) {
    Pool p;
    p.lastfreetime = msg.lastfreetime();
    p.poolnum = msg.poolnum();
    for (const LuckyGoddnessData& w : msg.data())
        p.data.push_back({w.region(), w.uid(), w.tiem(), w.name(), {w.drop().type(), w.drop().id(), w.drop().count()}});
    return p;
}

void busy() {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
}

// With the screen closed, the reply can only lead to opening it, and OpenPanel ignores it unless
// the flag is armed. With the screen open, total and winners are stored before the permission is
// tested, so a reply during a paid draw isn't lost: endRun shows it.
void onPool(google::protobuf::Message& m) {
    const auto* msg = as<DseLuckyGoddessData>(m);
    if (!msg) return;
    Pool pool = poolOf(*msg);
    State& s = st();
    if (s.pool) s.pool = pool;  // once kept, every later message replaces it
    if (!LuckGirlPanel::isOpen()) {
        LoadingFrame_NoImg_Hide();
        OpenPanel(pool);
        return;
    }
    s.response.diamonds = pool.poolnum;
    s.response.winnerlist = pool.data;
    if (!LuckGirlPanel::isCanFresh()) return;
    LuckGirlPanel::RefreshCash(pool.poolnum);
    // A feed in motion keeps its old winners for now; the new ones stay in the response.
    if (!LuckGirlPanel::huadongisMove()) LuckGirlPanel::addToList(pool.data);
}

void onFree(google::protobuf::Message& m) {
    const auto* msg = as<DseLuckyGoddessForFree>(m);
    // Comes before the tests, so that a refused draw doesn't leave the overlay up.
    LoadingFrame_NoImg_Hide();
    if (!msg) return;
    if (msg->res() != 0) return LuckGirlPanel::Wind_Words(msg->res());
    // Stored before the run starts, because OnceSuccese reads the winning slot from it.
    setLuckyGoddess({drops(msg->droplist()), drops(msg->reallist())});
    OnceSuccese();
}

void onCharge(google::protobuf::Message& m) {
    const auto* msg = as<DseLuckyGoddnessForCharge>(m);
    LoadingFrame_NoImg_Hide();
    if (!msg) return;
    if (msg->result() != 0) return LuckGirlPanel::Wind_Words(msg->result());
    // Both buttons stay off until endRun, so no second draw can be started from them during the
    // run.
    LuckGirlPanel::SetTenBtnTouch(false);
    LuckGirlPanel::SetOnceBtnTouch(false);
    setLuckyGoddess({drops(msg->droplist()), drops(msg->reallist())});
    // The number of slots won, not the kind asked for, tells a single draw from ten.
    if (msg->droplist().droplist_size() == 1) OnceSuccese();
    else TenSuccese();
}

void onRewardData(google::protobuf::Message& m) {
    const auto* msg = as<DseGoddessRewardData>(m);
    LoadingFrame_NoImg_Hide();
    if (!msg) return;
    // The popup opens on data that is already stored.
    setRewardData(*msg);
    LuckgirlRewardPanel::open();
}

void onReward(google::protobuf::Message& m) {
    const auto* msg = as<DseGoddessReward>(m);
    LoadingFrame_NoImg_Hide();
    if (!msg) return;
    LuckgirlRewardPanel::wind(msg->res());
}

}  // namespace

namespace LuckGirlSystem {

bool openFlag() { return st().open; }
void setOpenFlag(bool on) { st().open = on; }
const std::optional<Pool>& getPkgData() { return st().pool; }
const std::optional<DrawAnswer>& LuckyGoddessData() { return st().answer; }

// Finds the first diamond reward of this amount in the real rewards and returns the count at the
// same position in the wheel's list, which is the share. If real reward 2 is 300 diamonds and
// wheel entry 2 has count 5, then 300 gives 5. The two lists must run in parallel; equal amounts
// take the first one's share.
std::optional<int> wheelPercent(int count) {
    const auto& draw = LuckyGoddessData();
    if (!draw) return std::nullopt;
    const auto& real = draw->reallist;
    const auto& wheel = draw->droplist;
    for (size_t i = 0; i < real.size(); ++i) {
        if (real[i].type == Constants::DROP_TYPE_CASH && real[i].count == count) {
            if (i < wheel.size()) return wheel[i].count;
            return std::nullopt;
        }
    }
    return std::nullopt;
}
const Response& LuckyGoddessResponseData() { return st().response; }
bool isOpen() { return st().isOpen; }
void setIsOpen(bool on) { st().isOpen = on; }
int points() { return st().points; }
const std::vector<int>& rewardlist() { return st().rewardlist; }

int price() {
    const auto fields = YYActivitySystem::paraFields(YYActivitySystem::LUCKGIRL);
    return fields.empty() ? 0 : Convert::intOr(fields[0], 0);
}

// Without a kept pool the last free draw counts as time 0. The draw is ready in the very second
// the interval is reached.
bool freeReady() {
    const int last = st().pool ? st().pool->lastfreetime : 0;
    return PlayerOptData::getOldServerTime() - last >= FREE_INTERVAL;
}

void openFromHarbour() {
    // Armed before the request, since the reply opens the screen only while the flag is set.
    setOpenFlag(true);
    GetlData();
}

void GetlData() {
    busy();
    SocketSender::DceLuckyGoddessData();
}

void OpenPanel(const Pool& pool) {
    State& s = st();
    if (!s.open) return;
    // The pool is kept before the panel is built, whose first refresh reads the free-draw time
    // from it. Clearing the flag lets one tap open the screen only once.
    s.pool = pool;
    s.open = false;
    LuckGirlPanel::open();
}

void CashFresh() { SocketSender::DceLuckyGoddessData(); }

// Shows the kept total and winners again without asking the server; before the first reply to an
// open screen there is no total and nothing happens.
void RefreshCash() {
    const Response& r = st().response;
    if (!LuckGirlPanel::isCanFresh() || !r.diamonds) return;
    LuckGirlPanel::RefreshCash(*r.diamonds);
    if (!LuckGirlPanel::huadongisMove()) LuckGirlPanel::addToList(r.winnerlist);
}

void Free() {
    busy();
    SocketSender::DceLuckyGoddessForFree();
}

void CostTen(int n) {
    // Checked in 64 bits, so a high price times ten can't overflow. At a price of 50, ten draws
    // need 500 diamonds.
    if (static_cast<long long>(PlayerOptData::getCash()) < static_cast<long long>(n) * price())
        return LuckGirlPanel::Wind_Words(SHORT_OF_DIAMONDS);
    // Set before the request, so a pool reply that arrives first can't change the total ahead of
    // the wheel.
    LuckGirlPanel::setCanFresh(false);
    busy();
    SocketSender::DceLuckyGoddnessForCharge(n == 1 ? 0 : 1);
}

void OneMoreLuck() {
    if (PlayerOptData::getCash() < price()) return LuckGirlPanel::Wind_Words(SHORT_OF_DIAMONDS);
    CostTen(1);
}

void TenMoreLuck() {
    if (static_cast<long long>(PlayerOptData::getCash()) < 10LL * price())
        return LuckGirlPanel::Wind_Words(SHORT_OF_DIAMONDS);
    CostTen(10);
}

void setLuckyGoddess(DrawAnswer answer) { st().answer = std::move(answer); }

// A match needs the same type, item and count; the row's place counted from 1 is the slot, so the
// third row gives 3. The wheel's own pool is searched first, then the second one, and a drop found
// in neither lands on slot 1.
int slotOf(const Drop& d) {
    for (int pool : {ClientDropDataLib::POOL_GODDESS_WHEEL, ClientDropDataLib::POOL_GODDESS_PLACE}) {
        const auto rows = ClientDropDataLib::getDataListByid(pool);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].type == d.type && rows[i].item == d.id && rows[i].count == d.count) return static_cast<int>(i) + 1;
    }
    return 1;
}

void OnceSuccese() {
    const auto& a = st().answer;
    const int slot = a && !a->droplist.empty() ? slotOf(a->droplist.front()) : 1;
    // The target is set first, then the light starts.
    LuckGirlPanel::setLuckGirlResoultIndex(slot);
    LuckGirlPanel::MoveToStart();
}

void TenSuccese() { LuckGirlPanel::OpenTenStart(); }

void DceGoddessRewardData() {
    busy();
    SocketSender::DceGoddessRewardData();
}

void setRewardData(const DseGoddessRewardData& msg) {
    st().points = msg.points();
    // Replaces the old list, so claimed rewards don't pile up over several replies.
    st().rewardlist.assign(msg.rewardlist().begin(), msg.rewardlist().end());
}

void DceGoddessReward(int id) {
    busy();
    SocketSender::DceGoddessReward(id);
}

bool isOnline() { return YYActivitySystem::isOpen(YYActivitySystem::LUCKGIRL); }
GlobalSystem::TimeLeft timeLeft() { return YYActivitySystem::timeLeft(YYActivitySystem::LUCKGIRL); }

void load() {
    // Starts from an empty state, so neither a kept pool nor an armed flag survives a new load.
    st() = State{};
    LuckGirlPanel::load();
    LuckgirlRewardPanel::load();
    BasicWatcher::setHandler(ID_DseLuckyGoddessData, onPool);
    BasicWatcher::setHandler(ID_DseLuckyGoddessForFree, onFree);
    BasicWatcher::setHandler(ID_DseLuckyGoddnessForCharge, onCharge);
    // Takes this message and does nothing with it; paid draws are answered through the handler
    // above.
    BasicWatcher::setHandler(ID_DseLuckyGoddessForCharge, [](google::protobuf::Message&) {});
    BasicWatcher::setHandler(ID_DseGoddessRewardData, onRewardData);
    BasicWatcher::setHandler(ID_DseGoddessReward, onReward);
    MainSystem::setTickRow("LuckGirlPanel.SecondFresh", [] { LuckGirlPanel::SecondFresh(); });
    MainSystem::setTickRow("LuckgirlRewardPanel.update", [] { LuckgirlRewardPanel::update(); });
}

}  // namespace LuckGirlSystem
