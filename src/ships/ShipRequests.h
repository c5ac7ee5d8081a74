#pragma once
// Request builders of the owned ships. None shows the busy overlay unless said; the controller
// (ShipSystem) sets the overlay where its request table asks for one.

#include <string>

namespace SocketSender {

// DceShipList, no fields: the whole owned-ship list.
void getShipList();
// DceCreateShip: shipid (the ship row that the blueprint builds), name.
void BuildingShipById(int shipid, const std::string& name);
// DceUpgradeShip: id (server id), all (false one level, true as many as the server grants).
void UpgradeShipByid(const std::string& id, bool all);
// DceRemouldShip: id; then busy overlay mode 2, shown after sending.
void RemouldShipById(const std::string& id);
// DceRetireShip: id, type (0 ordinary, 1 paid with diamonds).
void RetiredShipByid(const std::string& id, int type);

}  // namespace SocketSender
