#pragma once
// Controller of the buildings: what each building's tap does, the upgrade screen's opener and
// the redraw that follows every player record.

#include "harbour/BuildingOptData.h"

#include <functional>
#include <vector>

namespace BuildingSystem {

// Player levels that open the gated buildings.
inline constexpr int CENTER_OPEN_LEVEL = 50;
inline constexpr int STAFF_OPEN_LEVEL = 18;
inline constexpr int TECH_OPEN_LEVEL = 14;

// Forgets the upgrade screen and registers the harbour scene pair and the harbour handlers
// (after the scene manager loads).
void load();

// The building's action, gated by the player's level (a locked one toasts and sends nothing).
void onBuildingTap(int id);

// Redraws the buildings of the current scene when it has buildings; the harbour has none to
// redraw, so this changes nothing there.
void updateBuildings(const std::vector<BuildingRecord>& list);

// Opens the building upgrade screen on the record's building; nothing for the staff building.
void openBuilding(const BuildingRecord* record);

// Sends an empty request of another feature by its type id.
void sendEmpty(unsigned short typeId);

}  // namespace BuildingSystem
