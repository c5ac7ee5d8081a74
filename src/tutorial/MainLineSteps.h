#pragma once
// The main line from the first ship to the second ship in the line-up: the shipyard, the line-up,
// the first stage and a scouting draw.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillMainLineSteps(StepTable& table);

// The shipyard and the first ship.
void onStep01();
void onStep02();
void onStep03();
void onStep04();
// The first line-up slot.
void onStep05();
void onStep06();
void onStep07();
void onStep08();

}  // namespace TutorialManager
