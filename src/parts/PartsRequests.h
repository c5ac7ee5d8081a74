#pragma once
// Request builders of the ship parts. None shows the busy overlay; the screens that want it show
// it before calling.

#include <string>
#include <vector>

namespace SocketSender {

// DcePartsList, no fields: the player's whole part list.
void getPartsList();
// DceEquipParts: partsid (server id), pos (line-up slot from 0).
void EquipParts(const std::string& partsid, int pos);
// DceUnEquipParts: partsid, pos (line-up slot from 0).
void UnEquipParts(const std::string& partsid, int pos);
// DceUpgradeParts: id, all (true: as many levels as the server grants).
void UpgradeParts(const std::string& id, bool all);
// DceRemouldParts: id, all.
void TransformParts(const std::string& id, bool all);
// DceDecomposeParts from a cleared prototype: exactly these ids, and the mode.
void DecomposeParts(const std::vector<std::string>& ids, bool type);
// DceReductionPartsInfo / DceReductionParts: partid (server id).
void sendDceReductionPartsInfo(const std::string& partid);
void sendDceReductionParts(const std::string& partid);

}  // namespace SocketSender
