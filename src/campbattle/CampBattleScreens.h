#pragma once
// The camp battle's screens, none a module of its own: the module list loads them with the
// ranking's row.

namespace CampBattleScreens {

// Nothing open.
void load();

}  // namespace CampBattleScreens
