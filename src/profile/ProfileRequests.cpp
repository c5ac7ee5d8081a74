/*
 * Each function takes the prototype message for its packet id, fills in the fields if it has some,
 * and sends it; when no prototype comes back, nothing is sent.
 */
#include "profile/ProfileRequests.h"

#include "net/PacketIds.h"
#include "net/SocketSender.h"

#include "profile.pb.h"

namespace SocketSender {

void RenameShip(const std::string& shipId, const std::string& name) {
    if (auto* m = prototype<::DceRenameShip>(ID_DceRenameShip)) {
        m->set_shipid(shipId);
        m->set_name(name);
        send(m);
    }
}

void RenameRole(const std::string& name) {
    if (auto* m = prototype<::DceRenameRole>(ID_DceRenameRole)) {
        m->set_name(name);
        send(m);
    }
}

void DceMilitaryRankInfo() {
    // Inside this namespace the function's name hides the message class of the same name, so the
    // leading :: is needed.
    if (auto* m = prototype<::DceMilitaryRankInfo>(ID_DceMilitaryRankInfo)) send(m);
}

void DceMilitaryRankGetDailyReward() {
    if (auto* m = prototype<::DceMilitaryRankGetDailyReward>(ID_DceMilitaryRankGetDailyReward)) send(m);
}

void DceMilitaryRankUpgrad() {
    if (auto* m = prototype<::DceMilitaryRankUpgrad>(ID_DceMilitaryRankUpgrad)) send(m);
}

}  // namespace SocketSender
