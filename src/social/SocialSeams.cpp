#include "social/SocialSeams.h"

#include "campbattle/CampBattleUI.h"

namespace SocialSeams {

Hooks& hooks() {
    static Hooks h;
    return h;
}

bool campBattleUp() { return CampBattleUI::getInstance() != nullptr; }
bool globalCampBattleUp() { return hooks().globalCampBattleUIGetInstance && hooks().globalCampBattleUIGetInstance(); }

void showCampChatCanUse() { CampBattleUI::ShowChatCanUse(); }

void showGlobalCampChatCanUse() {
    if (hooks().globalCampBattleUIShowChatCanUse) hooks().globalCampBattleUIShowChatCanUse();
}

}  // namespace SocialSeams
