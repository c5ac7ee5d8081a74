#include "channels/ChannelHandlers.h"

#include "channels/MonthCardPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"

#include "channels.pb.h"

namespace {

// `res` 0 is a claim; an answer without `res` reads as 0. Any other code changes nothing.
void onMonthCard(google::protobuf::Message& m) {
    const auto* msg = dynamic_cast<const DseMonthCard*>(&m);
    if (msg && msg->res() == 0) MonthCardPanel::gottenSuccess();
}

}  // namespace

namespace ChannelHandlers {

void registerChannelsHandlers() { BasicWatcher::setHandler(ID_DseMonthCard, onMonthCard); }

}  // namespace ChannelHandlers
