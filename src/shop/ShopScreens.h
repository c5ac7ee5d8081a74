#pragma once
// The shop entry (it reads the version switches) with the screens of the shop and its draws, none
// a module of its own: the module list loads them with the shop's row.

namespace ShopScreens {

void load();

}  // namespace ShopScreens
