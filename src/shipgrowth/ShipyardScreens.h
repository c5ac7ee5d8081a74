#pragma once
// The shipyard with its naming popup and ship growth's training and skill screens, none a module
// of its own: the module list loads them with the shipyard's row.

namespace ShipyardScreens {

void load();

}  // namespace ShipyardScreens
