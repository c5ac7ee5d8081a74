#pragma once
// The controller of ship parts: the flag that lets the next parts list open the parts screen,
// ship-type masks as texts, the fit test, and every part request passed on to its builder. All
// rules of parts are the server's; the screens only show and pre-check.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct PartRow;

namespace PartsSystem {

// Flag off; registers the part reply handlers.
void load();

void SetPartsSystem_Open(bool on);
bool isOpenFlag();
// Opens the parts screen when the flag is set, and clears it; nothing otherwise.
void openPanel();
// What every opener of the parts screen does: the flag, then the ship, fleet and parts lists.
void requestOpen();
// The where-to-get popup's resolve source: touch lock on, the screen asked to open on Resolve.
void requestOpenResolve();

// "PartsSystem_ShipType_1" .. "_8" as text; nothing outside 1 to 8.
std::optional<std::string> getShipType(int shipType);
// The number of ship types in the mask and their names joined by "、", read from SS down to BB.
std::pair<int, std::string> getEquipList(int mask);
// The ship-type codes of the mask joined by ",", from SS down to BB.
std::string getEquipfor(int mask);
// The equip-for line of a part: the names after "PartsSystem_txt_equip" for fewer than five
// types, "PartsSystem_txt_equip_2" alone otherwise.
std::string equipText(int mask);
// Whether a part of the mask may go on a ship of the type.
bool fits(int mask, int shipType);
// "panel_accessories_own_txt_parttype_" + type; nothing outside 1 to 4.
std::optional<std::string> getPartsType(int partType);

void EquipParts(const std::string& serverId, int pos);
void UnEquipParts(const std::string& serverId, int pos);
void UpgradeParts(const std::string& serverId, bool all);
void TransformParts(const std::string& serverId, bool all);
void DecomposeParts(const std::vector<std::string>& serverIds, bool type);

}  // namespace PartsSystem
