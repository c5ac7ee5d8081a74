#pragma once
// What the chat and the broadcasts ask of the two camp battles: whether a battle's HUD is up, and
// its chat badge.

namespace SocialSeams {

bool campBattleUp();
bool globalCampBattleUp();
void showCampChatCanUse();
void showGlobalCampChatCanUse();

}  // namespace SocialSeams
