#pragma once
// The main line's second stretch: skills, the part remould, the wait for level 15, the arena and
// training, to the end of the main line.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillLateMainLineSteps(StepTable& table);

// The fourth stage.
void onStep58();
void onStep59();
void onStep60();
void onStep61();
void onStep62();
void onStep63();
// Three skill upgrades.
void onStep64();
void onStep65();
void onStep66();
void onStep66_1();
void onStep66_2();
void onStep67();
void onStep68();
// The fifth stage.
void onStep69();
void onStep70();
void onStep71();
void onStep72();
void onStep73();
void onStep74();
void onStep75();
// The part remould, its three sub-steps and the wait for level 15.
void onStep76();
void onStep77();
void onStep78();
void onStep79();
void onStep80();
void onStep80_1();
void onStep80_2();
void onStep80_3();
void StepFinish80();
void onStep81();
void onStep82();
void onStep83();
void onStep84();
// The challenge hub and the arena.
void onStep85();
void onStep86();
void onStep87();
void onStep88();
void onStep89();
void onStep90();
// The line-up, the ship card and training, to the end of the main line.
void onStep91();
void onStep92();
void onStep96();
void onStep97();
void onStep98();
void onStep99();

// Sub-steps run after the part remould: 1 once state 82 has run, 2 to 4 while they run, 0 after.
int remouldSubStep();

}  // namespace TutorialManager
