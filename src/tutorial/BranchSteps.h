#pragma once
// The level branches of levels 8, 9 and 10: short scripts that show a feature when the player
// reaches its level (the daily sign-in, the supply screen, the level rewards with a given ship
// and its remould). The battle starts a branch at the level-up; its popup, the stage list
// reopened after the fight and the harbour entry then run the first indexes.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillBranchSteps(StepTable& table);

// lvl_8: the daily sign-in of the welfare centre.
void lvl8_onStep01();
void lvl8_onStep02();
void lvl8_onStep03();
void lvl8_onStep04();
void lvl8_onStep05();

// lvl_9: the building menu and the supply screen.
void lvl9_onStep01();
void lvl9_onStep02();
void lvl9_onStep03();
void lvl9_onStep04();
void lvl9_onStep05();
void lvl9_onStep06();
void lvl9_onStep07();
void lvl9_onStep08();

// lvl_10: the level rewards, a ship from blueprint 105 put into line-up slot 4, its remould.
void lvl10_onStep01();
void lvl10_onStep02();
void lvl10_onStep03();
void lvl10_onStep04();
void lvl10_onStep05();
void lvl10_onStep06();
void lvl10_onStep07();
void lvl10_onStep08();
void lvl10_onStep09();
void lvl10_onStep10();
void lvl10_onStep11();
void lvl10_onStep12();
void lvl10_onStep13();
void lvl10_onStep14();
void lvl10_onStep15();
void lvl10_onStep16();
void lvl10_onStep17();
void lvl10_onStep18();
void lvl10_onStep19();

}  // namespace TutorialManager
