#pragma once
// The main line's second stretch: skills, the part remould, the wait for level 15, the arena and
// training, to the end of the main line.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillLateMainLineSteps(StepTable& table);

}  // namespace TutorialManager
