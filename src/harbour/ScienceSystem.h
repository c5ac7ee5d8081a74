#pragma once
// Controller of the science centre: its open flag and the upgrade request.

#include <string>
#include <vector>

namespace ScienceSystem {

void load();
void SetScienceSystem_Open(bool on);
bool isOpenFlag();
// Opens the science centre when the open flag is set, then clears the flag.
void openPanel();
// DceUpgradeScience with the science id; no busy overlay.
void UpgradeScience(int id);
// DceDecomposeParts with exactly these part server ids and the mode (the parts' builder).
void DecomposeParts(const std::vector<std::string>& ids, bool type);

}  // namespace ScienceSystem
