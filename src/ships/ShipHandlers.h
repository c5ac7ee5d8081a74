#pragma once
// The handlers of the ship replies, and of the three fleet replies whose handling is the ships'
// (the fleet list, a ship put into a slot, the saved line-up).

namespace ShipHandlers {

// Fills the handler rows; ShipSystem::load calls it.
void registerShipsHandlers();

}  // namespace ShipHandlers
