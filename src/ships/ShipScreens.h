#pragma once
// The dock with the ship screens it and the cards open, none a module of its own: the module
// list loads them with the dock's row.

namespace ShipScreens {

void load();

}  // namespace ShipScreens
