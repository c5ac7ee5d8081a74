#pragma once
// The handlers of the ship-growth server messages: blueprints, pieces, exchange counts, compose
// and exchange, research, training and skill upgrades.

namespace ShipGrowthHandlers {

void registerShipGrowthHandlers();

}  // namespace ShipGrowthHandlers
