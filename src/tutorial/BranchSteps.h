#pragma once
// The level branches: short scripts that show a feature when the player reaches its level.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillBranchSteps(StepTable& table);

}  // namespace TutorialManager
