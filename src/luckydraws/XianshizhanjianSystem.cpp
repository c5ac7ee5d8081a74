/*
 * Holds the draw's state in one static record and carries messages between the server and the two
 * screens. Opening takes two steps: openFromHome arms a flag and sends two requests, and the
 * ranking's reply stores the entries and then calls OpenPanel. A draw puts up the overlay and
 * sends its mode; the reply takes the overlay down, reports the code and, on success, passes the
 * draw to the result dialog.
 */
#include "luckydraws/XianshizhanjianSystem.h"

#include "luckydraws/XianshizhanjianPanel.h"
#include "luckydraws/XianshizhanjianShipGet.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/RankLists.h"
#include "net/SocketSender.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"

#include "common.pb.h"
#include "luckydraws.pb.h"

namespace XianshizhanjianSystem {

namespace {

struct State {
    bool open = false;
    int mode = 1;
    int rank = 0, total = 0, free = 0, lastFree = 0;
    std::vector<TanbaoItemCell::Entry> ranks;
};
State& st() {
    static State s;
    return s;
}

// The overlay goes up before the request is sent and is taken down by the DseLimitShip handler.
void draw(int mode) {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_NoImg_Show();
    SocketSender::DceLimitShip(mode);
}

}  // namespace

void load() {
    st() = State{};
    registerXianshizhanjianHandlers();
    RankLists::setRoute(RankLists::LIMITED_SHIP, [](const DseRankList& reply) {
        // The entries are stored first, because the screen builds its list from getRankData as it
        // opens.
        setRankData(TanbaoItemCell::entriesOf(reply.data()));
        OpenPanel();
    });
}

void openFromHome() {
    setOpen(true);
    SocketSender::DceLimitShipData();
    SocketSender::GetRankList(RankLists::LIMITED_SHIP, 0);
}

void setOpen(bool on) { st().open = on; }
bool isOpen() { return st().open; }

void OpenPanel() {
    if (!st().open) return;
    // The flag is used up by one opening, so a later ranking reply just replaces the stored
    // entries.
    st().open = false;
    XianshizhanjianPanel::open();
}

void setRankData(std::vector<TanbaoItemCell::Entry> list) { st().ranks = std::move(list); }
const std::vector<TanbaoItemCell::Entry>& getRankData() { return st().ranks; }

void setValue(int rank, int totalScore, int freeTimes, int lastFreeTime) {
    State& s = st();
    s.rank = rank, s.total = totalScore, s.free = freeTimes, s.lastFree = lastFreeTime;
}
int rank() { return st().rank; }
int totalScore() { return st().total; }
int freeTimes() { return st().free; }
int lastFreeTime() { return st().lastFree; }
void setMode(int mode) { st().mode = mode; }
int mode() { return st().mode; }

// With the last free draw at 100000 and the server clock at 160000, the wait is 100000 + 72000 -
// 160000 = 12000 s.
long long freeWait() { return st().lastFree + FREE_INTERVAL - PlayerOptData::getOldServerTime(); }
// A wait of exactly 0 already counts as due: 2 extra draws and a due timed one make 3.
int freeCount() { return st().free + (freeWait() <= 0 ? 1 : 0); }

void blueClicked() { draw(1); }
void redClicked() { draw(2); }

void OpenGetShip(const Draw& d) { XianshizhanjianShipGet::show(d, rank(), totalScore()); }

void AutoChouJiang() {
    // The mode starts at 1 and then follows the last successful draw. After a paid draw,
    // draw-again stays paid even if free draws are left.
    if (freeCount() > 0 && mode() == 1) blueClicked();
    else redClicked();
}

void registerXianshizhanjianHandlers() {
    BasicWatcher::setHandler(ID_DseLimitShipData, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLimitShipData>(m);
        if (!msg) return;
        setValue(msg->rank(), msg->totalscore(), msg->freetimes(), msg->lastfreetime());
    });
    BasicWatcher::setHandler(ID_DseLimitShip, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLimitShip>(m);
        if (!msg) return;
        // Hidden before the code is looked at, so that a refusal also gives the screen back.
        LoadingFrame_NoImg_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        XianshizhanjianPanel::wind_word(msg->res());
        if (msg->res() != 0) return;
        // Set after the check for success, so a refused draw does not change what draw-again will
        // do.
        setMode(msg->mode());
        Draw d;
        d.mode = msg->mode();
        d.score = msg->score();
        // Just the first entry of each list is kept; an empty list gives 0, which the dialog
        // treats as an id to look up.
        d.paper = msg->paperlist_size() > 0 ? msg->paperlist(0) : 0;
        d.piece = msg->paperpiecelist_size() > 0 ? msg->paperpiecelist(0) : 0;
        OpenGetShip(d);
    });
}

}  // namespace XianshizhanjianSystem

namespace SocketSender {

void DceLimitShipData() { send(prototype<::DceLimitShipData>(ID_DceLimitShipData)); }

void DceLimitShip(int mode) {
    if (auto* m = prototype<::DceLimitShip>(ID_DceLimitShip)) {
        m->set_mode(mode);
        send(m);
    }
}

}  // namespace SocketSender
