#pragma once
// The main line from the second stage: the ship upgrade, the third stage and the first weapon part.

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

void fillMainLineSteps2(StepTable& table);

// The second stage: campaign button, campaign icon, fight, level-up and battle-over, back.
void onStep28();
void onStep29();
void onStep30();
void onStep31();
void onStep32();
void onStep33();
void onStep34();
// The ship upgrade: line-up, the ship in the middle, its card, the upgrade, back to the harbour.
void onStep35();
void onStep36();
void onStep37();
void onStep38();
void onStep39();
void onStep40();
void onStep41();
// The third stage.
void onStep42();
void onStep43();
void onStep44();
void onStep45();
void onStep46();
void onStep47();
void onStep48();
// The first weapon part: line-up, its empty weapon slot, the part choice, the part card, the
// part upgrade, back to the harbour.
void onStep49();
void onStep50();
void onStep51();
void onStep52();
void onStep53();
void onStep54();
void onStep55();
void onStep56();
void onStep57();

}  // namespace TutorialManager
