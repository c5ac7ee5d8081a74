#pragma once
// The level branches of levels 12 to 19: the challenge hub (12), the first-recharge offer (13),
// the science centre (14), the elite campaign (started at 17), the guild (18) and plunder (19).

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillBranchSteps2(StepTable& table);

// Level 12: the challenge hub.
void lvl12_onStep01();
void lvl12_onStep02();
void lvl12_onStep03();
void lvl12_onStep04();
void lvl12_onStep05();
void lvl12_onStep06();
void StepFinishLvl12();

// Level 13: the welfare centre's first-recharge offer.
void lvl13_onStep01();
void lvl13_onStep02();
void lvl13_onStep03();
void lvl13_onStep04();
void lvl13_onStep05();
void lvl13_onStep06();

// Level 14: the science centre.
void lvl14_onStep01();
void lvl14_onStep02();
void lvl14_onStep03();
void lvl14_onStep04();
void lvl14_onStep05();
void lvl14_onStep06();
void lvl14_onStep07();

// Level 17: the elite (special) campaign.
void lvl20_onStep01();
void lvl20_onStep02();
void lvl20_onStep03();
void lvl20_onStep04();
void lvl20_onStep05();
void lvl20_onStep06();
void lvl20_onStep07();
void StepFinish_lvl20();

// Level 18: the guild. lvl18_onStep07 is the special-stage variant's extra empty step.
void lvl18_onStep01();
void lvl18_onStep02();
void lvl18_onStep03();
void lvl18_onStep04();
void lvl18_onStep05();
void lvl18_onStep06();
void lvl18_onStep07();

// Level 19: plunder. lvl19_onStep14 is the special-stage variant's extra empty step.
void lvl19_onStep01();
void lvl19_onStep02();
void lvl19_onStep03();
void lvl19_onStep04();
void lvl19_onStep05();
void lvl19_onStep06();
void lvl19_onStep07();
void lvl19_onStep08();
void lvl19_onStep09();
void lvl19_onStep10();
void lvl19_onStep11();
void lvl19_onStep12();
void lvl19_onStep13();
void lvl19_onStep14();

}  // namespace TutorialManager
