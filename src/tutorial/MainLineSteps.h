#pragma once
// The main line from the first ship to the second ship in the line-up: the shipyard, the line-up,
// the first stage and a scouting draw.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillMainLineSteps(StepTable& table);

}  // namespace TutorialManager
