#pragma once
// Request builders of the fleet line-up that the ship screens send through ShipSystem: the
// fleet's slots, putting a ship into a slot, the flagship, automatic fitting and the saved
// line-up. None shows the busy overlay.

#include <string>
#include <vector>

namespace SocketSender {

// DceSoldierList, no fields: the fleet's eight slots.
void getSoliderList();
// DceSetSoldier: shipid (server id), pos (zero-based slot).
void setSolider(const std::string& shipid, int pos);
// DceSetCaption: captionid (server id of the new flagship).
void SetCaption(const std::string& id);
// DceAutoEquipSoldier: pos (zero-based slot).
void SetAutoEquipSoldier(int pos);
// DceGetTactic, no fields: the saved line-up.
void GetTactic();
// DceSetTactic: shipids, the eight slots' server ids ("0" for empty). The prototype is kept:
// the first call appends eight entries and every later one overwrites them in place.
void SetTactic(const std::vector<std::string>& ids);

}  // namespace SocketSender
