/*
 * Builds harbour requests from the message that prototype supplies for a packet id and passes them
 * to send. Requests with a field check that message for null before writing to it; those without
 * fields hand it straight on.
 */
#include "harbour/HarbourRequests.h"

#include "net/SocketSender.h"

#include "harbour.pb.h"

namespace SocketSender {

void buildingUpgrade(int id) {
    if (auto* m = prototype<DceUpgradeBuild>(ID_DceUpgradeBuild)) {
        m->set_id(id);
        send(m);
    }
}

void getScienceList() { send(prototype<DceScienceList>(ID_DceScienceList)); }

void UpgradeScience(int id) {
    if (auto* m = prototype<DceUpgradeScience>(ID_DceUpgradeScience)) {
        m->set_id(id);
        send(m);
    }
}

void supplyByType(int type) {
    if (auto* m = prototype<DceGetCenterGold>(ID_DceGetCenterGold)) {
        m->set_type(type);
        send(m);
    }
}

void getCenterRecovery() { send(prototype<DceCenterRecovery>(ID_DceCenterRecovery)); }

void BuyOil() { send(prototype<DceBuyOil>(ID_DceBuyOil)); }

}  // namespace SocketSender
