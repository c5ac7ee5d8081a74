/*
 * Keeps the cat's latest numbers in one static Values and carries a draw from the local checks to
 * the server's reply. The data reply stores its numbers and then opens the screen. A draw notes
 * the balance less the price before the request goes out; its reply replaces the server's numbers
 * and hands the result code to the screen. load must run before replies arrive, since it registers
 * both handlers.
 */
#include "luckydraws/ZhaocaimaoSystem.h"

#include "frame/MainSystem.h"
#include "timedevents/YYActivitySystem.h"
#include "luckydraws/ZhaocaimaoPanel.h"
#include "luckydraws/ZhaocaimaoRequests.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "player/PlayerOptData.h"
#include "toolkit/LoadingFrame.h"

#include "luckydraws.pb.h"

namespace {

ZhaocaimaoSystem::Values& st() {
    static ZhaocaimaoSystem::Values v;
    return v;
}

void onData(google::protobuf::Message& m) {
    const auto* msg = as<DseLuckyCatDataRequest>(m);
    // The overlay comes down before the type check, so a message of another type still releases
    // the screen.
    LoadingFrame_Hide();
    if (!msg) return;
    ZhaocaimaoSystem::setValue(msg->data());
    ZhaocaimaoSystem::OpenPanel();
}

void onDraw(google::protobuf::Message& m) {
    const auto* msg = as<DseLuckyCatRequest>(m);
    if (!msg) return;
    platform::Log::writef("DseLuckyCatRequest {}", msg->ShortDebugString());
    LoadingFrame_NoImg_Hide();
    ZhaocaimaoSystem::setValue(msg->data());
    ZhaocaimaoPanel::Wind_Words(msg->result());
}

}  // namespace

namespace ZhaocaimaoSystem {

const Values& values() { return st(); }
void setLastcashforlock(int v) { st().lastcashforlock = v; }

void OpenPanel() { ZhaocaimaoPanel::open(); }

void zhaocai() {
    Values& v = st();
    const int diamonds = PlayerOptData::getCash();
    if (v.cost > diamonds) return ZhaocaimaoPanel::Wind_Words(3);
    if (v.count <= 0) return ZhaocaimaoPanel::Wind_Words(2);
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
    // Taking the price off now lets getCash find the prize from the reply's balance alone. With
    // 500 diamonds and a price of 100, oldcash is 400; a reply with cash 650 makes the prize 250.
    v.oldcash = diamonds - v.cost;
    v.gem = v.cost;
    SocketSender::DceLuckyCatRequest();
}

void setValue(const LuckyCatData& data) {
    Values& v = st();
    v.count = data.count();
    v.cost = data.cost();
    v.cash = data.cash();
    v.lastcash = data.lastcash();
}

int getCash() { return st().cash - st().oldcash; }

bool isOnline() { return YYActivitySystem::isOpen(YYActivitySystem::ZHAOCAIMAO); }
GlobalSystem::TimeLeft timeLeft() { return YYActivitySystem::timeLeft(YYActivitySystem::ZHAOCAIMAO); }

void load() {
    st() = Values{};
    BasicWatcher::setHandler(ID_DseLuckyCatDataRequest, onData);
    BasicWatcher::setHandler(ID_DseLuckyCatRequest, onDraw);
}

}  // namespace ZhaocaimaoSystem
