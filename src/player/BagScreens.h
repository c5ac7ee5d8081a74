#pragma once
// The bag screen with the dialogs it opens, which are not modules of their own: the module list
// loads them with the bag's row.

namespace BagScreens {

void load();

}  // namespace BagScreens
