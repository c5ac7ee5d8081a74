/*
 * Builds the slot machine's two outgoing messages and hands them to send; the spin request carries
 * its kind, the data request no fields.
 */
#include "luckydraws/LaohujiRequests.h"

#include "net/SocketSender.h"

#include "luckydraws.pb.h"

namespace SocketSender {

void DceOnearmedBanditDataRequest() { send(prototype<::DceOnearmedBanditDataRequest>(ID_DceOnearmedBanditDataRequest)); }

void DceOnearmedBanditRequest(int type) {
    if (auto* m = prototype<::DceOnearmedBanditRequest>(ID_DceOnearmedBanditRequest)) {
        m->set_type(type);
        send(m);
    }
}

}  // namespace SocketSender
