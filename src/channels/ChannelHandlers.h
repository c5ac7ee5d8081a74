#pragma once
// Reply handlers of recharge and VIP, filled into BasicWatcher's rows.

namespace ChannelHandlers {

void registerChannelsHandlers();

}  // namespace ChannelHandlers
