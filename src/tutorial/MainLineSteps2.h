#pragma once
// The main line from the second stage: the ship upgrade, the third stage and the first weapon part.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillMainLineSteps2(StepTable& table);

}  // namespace TutorialManager
