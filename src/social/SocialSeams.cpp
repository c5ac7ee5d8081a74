#include "social/SocialSeams.h"

#include "campbattle/CampBattleUI.h"
#include "globalcampbattle/GlobalCampBattleUI.h"

namespace SocialSeams {

Hooks& hooks() {
    static Hooks h;
    return h;
}

bool campBattleUp() { return CampBattleUI::getInstance() != nullptr; }
bool globalCampBattleUp() { return GlobalCampBattleUI::getInstance() != nullptr; }

void showCampChatCanUse() { CampBattleUI::ShowChatCanUse(); }

void showGlobalCampChatCanUse() { GlobalCampBattleUI::ShowChatCanUse(); }

}  // namespace SocialSeams
