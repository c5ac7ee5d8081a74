/*
 * Keeps the client's data for the Christmas tree and the treasure, and applies the server's
 * replies to it. load clears the state and registers one handler per message; each handler logs
 * its message and passes it to a reader, which stores the new values and then tells the screens by
 * a game event, a toast or a reward popup. The request functions at the end only send and raise
 * the overlay: the state changes when a reply is read, not when a request leaves.
 */
#include "timedevents/ChristmasOptData.h"

#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "frame/Config_LocaleText.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "platform/CallSite.h"
#include "platform/Log.h"
#include "toolkit/LoadingFrame.h"

#include "timedevents.pb.h"


namespace ChristmasOptData {

namespace {

// The lists claimed and surplus are ordered by row, with row 1 at index 0. They stay empty until
// the first reply that fills them.
struct State {
    bool treeOpen = false;
    bool treasureOpen = false;
    int startTime = 0;
    bool canfree = false;
    int lastfree = 0;
    int score = 0;
    bool isstart = false;
    std::vector<bool> claimed;
    std::vector<RewardRecord> drops;
    std::vector<int> counts;
    std::vector<int> surplus;
};

State& st() {
    static State s;
    return s;
}

template <class M>
void handle(std::uint16_t id, void (*read)(const M&), bool hides = true,
            platform::CallSite where = platform::CallSite::current()) {
    BasicWatcher::setHandler(
        id,
        [read, hides](google::protobuf::Message& m) {
            // A message that is not of type M is dropped here, before it is logged or read.
            const auto* msg = as<M>(m);
            if (!msg) return;
            platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
            read(*msg);
            // Comes after the reader, so the state is up to date and any popup is already open
            // when the loading frame goes.
            if (hides) LoadingFrame_Hide();
        },
        where);
}

void readLogin(const DseChritmasLogin& msg) { setStartTime(msg.starttime()); }

}  // namespace

void load() {
    st() = State{};
    registerChristmasHandlers();
}

void setTreeIsOpen(bool open) { st().treeOpen = open; }
void setTreatureIsOpen(bool open) { st().treasureOpen = open; }
bool treeIsOpen() { return st().treeOpen; }
bool treatureIsOpen() { return st().treasureOpen; }

void setStartTime(int time) { st().startTime = time; }
int getStartTime() { return st().startTime; }
void setCanfree(bool on) { st().canfree = on; }
bool getCanfree() { return st().canfree; }
void setLastfree(int n) { st().lastfree = n; }
int getLastfree() { return st().lastfree; }
void setScore(int score) { st().score = score; }
int getScore() { return st().score; }
void setIsStart(bool on) { st().isstart = on; }
bool getIsStart() { return st().isstart; }
void setList(std::vector<bool> claimed) { st().claimed = std::move(claimed); }

// Row ids count from 1, so row 3 reads index 2. No value means the row is outside the list, for
// example before any data came, which callers must keep apart from false, a row not yet claimed.
std::optional<bool> getIsHaveById(int rowId) {
    if (rowId < 1 || rowId > static_cast<int>(st().claimed.size())) return std::nullopt;
    return st().claimed[static_cast<std::size_t>(rowId - 1)];
}

const std::vector<RewardRecord>& getDropList() { return st().drops; }
const std::vector<int>& getCountList() { return st().counts; }

// The same counting from 1 as getIsHaveById, here over the surplus list of the treasure reply.
std::optional<int> getLastTimeById(int rowId) {
    if (rowId < 1 || rowId > static_cast<int>(st().surplus.size())) return std::nullopt;
    return st().surplus[static_cast<std::size_t>(rowId - 1)];
}

void readTreeData(const DseChritmasLottery& msg) {
    setCanfree(msg.canfree());
    setLastfree(msg.lastfree());
    setScore(msg.diamond());
    setIsStart(msg.isstart());
    setList({msg.exchanged().begin(), msg.exchanged().end()});
    // The values are stored in any case, but the screens are told only while the event is running.
    if (!msg.isstart()) return;
    EventManager::dispatchGameEvent(EventDefines::EVENT_CHRISTMAS_TREE_FLAG, TreeNews::State);
}

void readTreeStart(const DseChritmasLotteryStart& msg) {
    switch (msg.result()) {
    case 0:
        setCanfree(msg.canfree());
        setLastfree(msg.lastfree());
        setScore(msg.diamond());
        // The drops are stored before the event goes out, so a listener can fetch them with
        // getDropList. Results 1 and 2 only show a toast and leave the state as it was.
        st().drops = rewardRecords(msg.droplist());
        EventManager::dispatchGameEvent(EventDefines::EVENT_CHRISTMAS_TREE_FLAG, TreeNews::Wish);
        break;
    case 1: GlobalSystem::toastKey("panel_misteryShop_notice2"); break;
    case 2: GlobalSystem::toastKey("panel_christmasTreature_finish"); break;
    default: break;
    }
}

namespace {

// What an exchange or a treasure granted, under the Christmas title.
void showGranted(const DropList& drops) {
    RewardPopupActions actions = RewardPopupActions::titled(Config_LocaleText::lang("panel_christmasTree_get"));
    actions.sheets = {"shop_goods/shop_goods"};
    BagChestOpenPanel::open(rewardRecords(drops), false, 0, std::move(actions));
}

}  // namespace

void readExchangeData(const DseChristmasScroeExchange& msg) {
    // A refused exchange changes nothing and shows no message.
    if (!msg.result()) return;
    setScore(msg.score());
    // The reply carries the whole claimed list, not just the new row, so it replaces the old one.
    setList({msg.exchanged().begin(), msg.exchanged().end()});
    showGranted(msg.droplist());
    EventManager::dispatchGameEvent(EventDefines::EVENT_CHRISTMAS_TREE_FLAG, TreeNews::Exchange);
}

void readTreatureData(const DseChristmasMineral& msg) {
    // Both lists are replaced before the event is sent, so a listener does not see new counts
    // beside an old surplus.
    st().counts.assign(msg.mineralcount().begin(), msg.mineralcount().end());
    st().surplus.assign(msg.surpluscount().begin(), msg.surpluscount().end());
    EventManager::dispatchGameEvent(EventDefines::EVENT_CHRISTMAS_TREASURE_FLAG);
}

// Shows the outcome only. The counts are not touched here; they change when a DseChristmasMineral
// message is read. Any code other than 0, 6 and 7 falls to the common toast.
void readTreatureStart(const DseChristmasMineralStart& msg) {
    switch (msg.result()) {
    case 0: showGranted(msg.droplist()); break;
    case 6: GlobalSystem::toastKey("panel_christmasTreature_finish"); break;
    case 7: GlobalSystem::toastKey("panel_christmasTreature_already"); break;
    default: GlobalSystem::toastKey("panel_christmasTreature_notEnough"); break;
    }
}

void registerChristmasHandlers() {
    // The login message passes false, so its arrival does not take down a loading frame raised for
    // something else.
    handle<DseChritmasLogin>(ID_DseChritmasLogin, readLogin, false);
    handle<DseChritmasLottery>(ID_DseChritmasLottery, readTreeData);
    handle<DseChritmasLotteryStart>(ID_DseChritmasLotteryStart, readTreeStart);
    handle<DseChristmasScroeExchange>(ID_DseChristmasScroeExchange, readExchangeData);
    handle<DseChristmasMineral>(ID_DseChristmasMineral, readTreatureData);
    handle<DseChristmasMineralStart>(ID_DseChristmasMineralStart, readTreatureStart);
}

}  // namespace ChristmasOptData

namespace SocketSender {

void ChritmasLottery() {
    send(prototype<::DceChritmasLottery>(ID_DceChritmasLottery));
    overlay(Overlay::Mode1);
}

void DceChritmasLotteryStart(int lotterytype) {
    // The leading :: is needed: inside this namespace the function's own name hides the message
    // type of the same name.
    if (auto* m = prototype<::DceChritmasLotteryStart>(ID_DceChritmasLotteryStart)) {
        m->set_lotterytype(lotterytype);
        send(m);
    }
    overlay(Overlay::Mode1);
}

void DceChristmasScroeExchange(int rowId) {
    if (auto* m = prototype<::DceChristmasScroeExchange>(ID_DceChristmasScroeExchange)) {
        // The row id travels in the field called type, as it does in DceChristmasMineralStart.
        m->set_type(rowId);
        send(m);
    }
    overlay(Overlay::Mode1);
}

void DceChristmasMineral() {
    send(prototype<::DceChristmasMineral>(ID_DceChristmasMineral));
    overlay(Overlay::Mode1);
}

void DceChristmasMineralStart(int rowId) {
    if (auto* m = prototype<::DceChristmasMineralStart>(ID_DceChristmasMineralStart)) {
        m->set_type(rowId);
        send(m);
    }
    overlay(Overlay::Mode1);
}

}  // namespace SocketSender
