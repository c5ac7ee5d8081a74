#pragma once
// The fleet line-up with the formation view and the captain configuration that live inside its
// screen: the module list loads them with the line-up's row.

namespace LineupScreens {

void load();

}  // namespace LineupScreens
