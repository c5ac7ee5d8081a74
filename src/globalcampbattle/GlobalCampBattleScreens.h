#pragma once
// The cross-server camp battle's screens, none a module of its own: the module list loads them
// with the ranking's row.

namespace GlobalCampBattleScreens {

// Nothing open.
void load();

}  // namespace GlobalCampBattleScreens
