#include "channels/ChannelHandlers.h"

#include "channels/MonthCardPanel.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "channels.pb.h"

namespace {

// Only an answer that says 0 counts as claimed: one without `res` claimed nothing we can tell.
void onMonthCard(google::protobuf::Message& m) {
    const auto* msg = dynamic_cast<const DseMonthCard*>(&m);
    if (!msg) return;
    if (!msg->has_res()) {
        platform::Log::write("DseMonthCard without res: not counted as claimed");
        return;
    }
    if (msg->res() == 0) MonthCardPanel::gottenSuccess();
}

}  // namespace

namespace ChannelHandlers {

void registerChannelsHandlers() { BasicWatcher::setHandler(ID_DseMonthCard, onMonthCard); }

}  // namespace ChannelHandlers
