/*
 * Tells whether either camp battle's HUD is up by testing its getInstance() for null.
 */
#include "social/SocialSeams.h"

#include "campbattle/CampBattleUI.h"
#include "globalcampbattle/GlobalCampBattleUI.h"

namespace SocialSeams {

bool campBattleUp() { return CampBattleUI::getInstance() != nullptr; }
bool globalCampBattleUp() { return GlobalCampBattleUI::getInstance() != nullptr; }

}  // namespace SocialSeams
