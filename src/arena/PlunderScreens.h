#pragma once
// The plunder screen, its target list and their popups, none a module of its own: the module list
// loads them with the plunder screen's row.

namespace PlunderScreens {

void load();

}  // namespace PlunderScreens
