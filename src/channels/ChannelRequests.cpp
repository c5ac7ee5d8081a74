/*
 * Sends the month-card claim as a protobuf message without fields.
 */
#include "channels/ChannelRequests.h"

#include "net/SocketSender.h"

#include "channels.pb.h"

namespace SocketSender {

void MonthCard() { send(prototype<DceMonthCard>(ID_DceMonthCard)); }

}  // namespace SocketSender
