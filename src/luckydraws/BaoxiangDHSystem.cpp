/*
 * Sends the two requests of the chest-points exchange and passes their replies on to the panel.
 * Both requests raise the overlay before sending, and the reply handlers lower it again. An open
 * reply replaces the stored points and counts, then opens the panel; an exchange reply toasts its
 * result code and has the panel redraw its rows.
 */
#include "luckydraws/BaoxiangDHSystem.h"

#include "luckydraws/BaoxiangDHPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "net/SocketSender.h"
#include "platform/Log.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"

#include "luckydraws.pb.h"

namespace BaoxiangDHSystem {

namespace {
Data& data() {
    static Data d;
    return d;
}
void busy() {
    LoadingFrame_SetCallback_falg(3);
    LoadingFrame_NoImg_Show();
}
}  // namespace

void load() {
    data() = Data{};
    registerBaoxiangDHHandlers();
}

void OpenPanel() {
    busy();
    SocketSender::DceLuckBoxPointExchangeOpen();
}

void setDHData(const DseLuckBoxPointExchangeOpen& msg) {
    // The reply is built up aside and replaces the old data whole, so a row the reply doesn't name
    // loses its earlier count. If a row id comes twice, the later count stands.
    Data d;
    d.ownpoint = msg.ownpoint();
    for (const auto& u : msg.itemsinfo()) d.times[u.itemid()] = u.times();
    data() = std::move(d);
}

const Data& getDHData() { return data(); }

void DceLuckBoxPointExchange(int rowId) {
    busy();
    SocketSender::DceLuckBoxPointExchange(rowId);
}

void registerBaoxiangDHHandlers() {
    BasicWatcher::setHandler(ID_DseLuckBoxPointExchangeOpen, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLuckBoxPointExchangeOpen>(m);
        if (!msg) return;
        // Stored before the panel opens, so that getDHData already gives the new points and counts
        // while it is built.
        setDHData(*msg);
        LoadingFrame_NoImg_Hide();
        BaoxiangDHPanel::open();
    });
    BasicWatcher::setHandler(ID_DseLuckBoxPointExchange, [](google::protobuf::Message& m) {
        const auto* msg = as<DseLuckBoxPointExchange>(m);
        if (!msg) return;
        platform::Log::writef("{} {}", msg->GetTypeName(), msg->ShortDebugString());
        LoadingFrame_NoImg_Hide();
        BaoxiangDHPanel::Wind_Words(msg->sucess());
        BaoxiangDHPanel::refreshDaDUiHuan();
    });
}

}  // namespace BaoxiangDHSystem

namespace SocketSender {

void DceLuckBoxPointExchangeOpen() { send(prototype<::DceLuckBoxPointExchangeOpen>(ID_DceLuckBoxPointExchangeOpen)); }

void DceLuckBoxPointExchange(int itemid) {
    if (auto* m = prototype<::DceLuckBoxPointExchange>(ID_DceLuckBoxPointExchange)) {
        m->set_itemid(itemid);
        send(m);
    }
}

}  // namespace SocketSender
