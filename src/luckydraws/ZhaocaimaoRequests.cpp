/*
 * Both requests go out as messages without fields; the data request also raises the busy overlay
 * once it is sent.
 */
#include "luckydraws/ZhaocaimaoRequests.h"

#include "net/SocketSender.h"

#include "luckydraws.pb.h"

namespace SocketSender {

void DceLuckyCatDataRequest() {
    send(prototype<::DceLuckyCatDataRequest>(ID_DceLuckyCatDataRequest));
    overlay(Overlay::Mode1);
}

void DceLuckyCatRequest() { send(prototype<::DceLuckyCatRequest>(ID_DceLuckyCatRequest)); }

}  // namespace SocketSender
