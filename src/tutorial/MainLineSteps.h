#pragma once
// The main line's first stretch: the first ship, the line-up, the first stages, a scouting draw,
// a second ship, a ship upgrade and the first weapon part.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillMainLineSteps(StepTable& table);

}  // namespace TutorialManager
