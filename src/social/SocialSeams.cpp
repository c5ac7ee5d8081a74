#include "social/SocialSeams.h"

namespace SocialSeams {

Hooks& hooks() {
    static Hooks h;
    return h;
}

bool campBattleUp() { return hooks().campBattleUIGetInstance && hooks().campBattleUIGetInstance(); }
bool globalCampBattleUp() { return hooks().globalCampBattleUIGetInstance && hooks().globalCampBattleUIGetInstance(); }

void showCampChatCanUse() {
    if (hooks().campBattleUIShowChatCanUse) hooks().campBattleUIShowChatCanUse();
}

void showGlobalCampChatCanUse() {
    if (hooks().globalCampBattleUIShowChatCanUse) hooks().globalCampBattleUIShowChatCanUse();
}

}  // namespace SocialSeams
