/*
 * Builds plunder's three request messages and hands them to send; the two that carry an id are
 * sent only when their message could be obtained.
 */
#include "arena/PlunderRequests.h"

#include "net/SocketSender.h"

#include "arena.pb.h"

namespace SocketSender {

void GetPlunderList() { send(prototype<::DcePartPieceList>(ID_DcePartPieceList)); }

void GetRobberyList(int partpieceid) {
    if (auto* m = prototype<::DceRobberyList>(ID_DceRobberyList)) {
        m->set_partpieceid(partpieceid);
        send(m);
    }
}

void DceComposeParts(int id) {
    if (auto* m = prototype<::DceComposeParts>(ID_DceComposeParts)) {
        m->set_id(id);
        send(m);
    }
}

}  // namespace SocketSender
