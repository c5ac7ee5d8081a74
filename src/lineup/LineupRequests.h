#pragma once
// Request builders of the fleet line-up: the fleet's slots, putting a ship into a slot, the
// flagship, automatic fitting and the saved line-up (the ship screens send these through
// ShipSystem, none under the busy overlay); another player's fleet and the formations.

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
// DceScoutSoldier: uid, the other player; then the busy overlay with time-out mode 1.
void GetScoutSoldier(const std::string& uid);
// DceShipFormationInfo, no fields, no overlay.
void formationData();
// DceShipFormationChoose / DceShipFormationLevelUp, each then the busy overlay with mode 1.
void formationUse(int formationId);
void formationLevelUp(int formationId);

}  // namespace SocketSender
