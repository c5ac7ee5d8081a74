/*
 * Links the network messages to the screen. OpenPanel only sends a request; the screen opens once
 * the answer's rows are stored. A claim records its row's position before it is sent, and the
 * panel reads that back when the result arrives. load() has to run first, as it registers both
 * handlers.
 */
#include "welfare/SevenDaySystem.h"

#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "welfare/ActivityRequests.h"
#include "welfare/SevenDayPanel.h"
#include "welfare/SevendayOptData.h"

#include "welfare.pb.h"

namespace SevenDaySystem {
namespace {

struct State {
    bool open = false;
    int itemIndex = 0;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

void load() {
    st() = State{};
    BasicWatcher::setHandler(ID_DseSevenDaysExchangeData, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseSevenDaysExchangeData>(m)) onExchangeData(*msg);
    });
    BasicWatcher::setHandler(ID_DseSevenDaysExchange, [](google::protobuf::Message& m) {
        if (const auto* msg = as<DseSevenDaysExchange>(m)) onExchange(*msg);
    });
}

void OpenPanel() {
    if (st().open) return;
    SocketSender::DceSevenDaysExchangeData();
}

void NormalGet(int rowId, int position) {
    st().itemIndex = position;
    // The second argument picks the reward: 1 for the normal one, 2 in VipGet.
    SocketSender::DceSevenDaysExchange(rowId, 1);
}

void VipGet(int rowId, int position) {
    st().itemIndex = position;
    SocketSender::DceSevenDaysExchange(rowId, 2);
}

bool Open() { return st().open; }
void setOpen(bool open) { st().open = open; }
int itemIndex() { return st().itemIndex; }

void onExchangeData(const DseSevenDaysExchangeData& msg) {
    // Stored before opening, because the panel's constructor builds its list from these entries.
    SevendayOptData::processData(msg.recvlist());
    SevenDayPanel::open(true);
}

void onExchange(const DseSevenDaysExchange& msg) { SevenDayPanel::wind_word(msg.res()); }

}  // namespace SevenDaySystem
