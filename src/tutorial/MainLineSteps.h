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

// The first stage and back to the harbour.
void onStep09();
void onStep10();
void onStep11();
void onStep12();
void onStep13();
void onStep14();
void onStep15();
// A scouting draw in the shop.
void onStep16();
void onStep17();
void onStep18();
void onStep19();
// The second ship.
void onStep20();
void onStep21();
void onStep22();
void onStep23();
// The second line-up slot.
void onStep24();
void onStep25();
void onStep26();
void onStep27();

}  // namespace TutorialManager
