#pragma once
// Controller of the science centre: its open flag and the upgrade request.

#include <vector>

namespace ScienceSystem {

void load();
void SetScienceSystem_Open(bool on);
bool isOpenFlag();
// Opens the science centre when the open flag is set, then clears the flag.
void openPanel();
// DceUpgradeScience with the science id; no busy overlay.
void UpgradeScience(int id);

}  // namespace ScienceSystem
