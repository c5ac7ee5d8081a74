/*
 * Sends the hunts and the opening requests, and passes the replies on. The open flag and the
 * ranking live in one static State, which load resets before it registers the handlers. Opening
 * takes two steps: openFromHome arms the flag, and the ranking's reply stores the list and opens
 * the screen. A hunt's reply goes to TanbaoPanel::wind_word.
 */
#include "luckydraws/TanbaoSystem.h"

#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/RankLists.h"
#include "net/SocketSender.h"
#include "platform/Log.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"

#include "common.pb.h"
#include "luckydraws.pb.h"

namespace TanbaoSystem {

namespace {

struct State {
    bool open = false;
    std::vector<RankEntry> ranks;
};

State& st() {
    static State s;
    return s;
}

// id 1 is a single hunt, 2 is ten. The overlay goes up before the request and comes down in the
// DseGhostShip handler.
void hunt(int id) {
    LoadingFrame_SetCallback_falg(1);
    LoadingFrame_NoImg_Show();
    SocketSender::DceGhostShip(id);
}

}  // namespace

void load() {
    st() = State{};
    registerTanbaoHandlers();
    RankLists::setRoute(RankLists::TREASURE_HUNT, [](const DseRankList& reply) {
        // Stored first, because the panel copies the ranking while it is being built.
        setRankData(TanbaoItemCell::entriesOf(reply.data()));
        OpenPanel();
    });
}

void openFromHome() {
    setOpen(true);
    SocketSender::DceGhostShipData();
    SocketSender::GetRankList(RankLists::TREASURE_HUNT, 0);
}

void setOpen(bool on) { st().open = on; }
bool isOpen() { return st().open; }

void OpenPanel() {
    if (!st().open) return;
    // Cleared before opening, so a later ranking reply only replaces the stored list.
    st().open = false;
    TanbaoPanel::open();
}

void setRankData(std::vector<RankEntry> list) { st().ranks = std::move(list); }
const std::vector<RankEntry>& getRankData() { return st().ranks; }

void OnceTanbao() { hunt(1); }
void TenTanbao() { hunt(2); }
void OpenOneBox(const std::vector<Reward>& rewards) { TanbaoOpenOnePanel::open(rewards); }
void OpenTenBox(const std::vector<Reward>& rewards) { TanbaoOpenTenPanel::open(rewards); }

void registerTanbaoHandlers() {
    BasicWatcher::setHandler(ID_DseGhostShipData, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseGhostShipData>(m)) TanbaoPanel::setValue(msg->costfreetimes(), msg->totalcount());
    });
    BasicWatcher::setHandler(ID_DseGhostShip, [](google::protobuf::Message& m) {
        const auto* msg = as<DseGhostShip>(m);
        if (!msg) return;
        // Hidden before wind_word runs, which shows the overlay again for the chest.
        LoadingFrame_NoImg_Hide();
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        std::vector<Reward> rewards;
        for (const DropData& d : msg->droplist().droplist()) rewards.push_back({d.type(), d.id(), d.count()});
        TanbaoPanel::wind_word(msg->res(), msg->reqid(), rewards);
    });
}

}  // namespace TanbaoSystem

namespace SocketSender {

void DceGhostShipData() { send(prototype<::DceGhostShipData>(ID_DceGhostShipData)); }

void DceGhostShip(int id) {
    if (auto* m = prototype<::DceGhostShip>(ID_DceGhostShip)) {
        m->set_id(id);
        send(m);
    }
}

}  // namespace SocketSender
