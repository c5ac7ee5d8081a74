/*
 * Turns each ship operation into one socket message: the message is fetched by its ID, its fields
 * are set from the arguments and it is sent. Nothing is returned, so a caller learns the outcome
 * only from what the server's reply changes.
 */
#include "ships/ShipRequests.h"

#include "net/SocketSender.h"

#include "ships.pb.h"

namespace SocketSender {

void getShipList() { send(prototype<DceShipList>(ID_DceShipList)); }

void BuildingShipById(int shipid, const std::string& name) {
    // Without a message to fill, the call ends with nothing sent.
    if (auto* m = prototype<DceCreateShip>(ID_DceCreateShip)) {
        m->set_shipid(shipid);
        m->set_name(name);
        send(m);
    }
}

void UpgradeShipByid(const std::string& id, bool all) {
    if (auto* m = prototype<DceUpgradeShip>(ID_DceUpgradeShip)) {
        m->set_id(id);
        m->set_all(all);
        send(m);
    }
}

void RemouldShipById(const std::string& id) {
    if (auto* m = prototype<DceRemouldShip>(ID_DceRemouldShip)) {
        m->set_id(id);
        send(m);
    }
    overlay(Overlay::Mode2);
}

void RetiredShipByid(const std::string& id, int type) {
    if (auto* m = prototype<DceRetireShip>(ID_DceRetireShip)) {
        m->set_id(id);
        m->set_type(type);
        send(m);
    }
}

}  // namespace SocketSender
