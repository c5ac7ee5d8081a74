#pragma once
// What the chat and the broadcasts ask of the two camp battles: whether a battle's HUD is up. The
// HUDs' chat marks follow the chat's events (EVENT_CHAT_FALG and the two camp ones).

namespace SocialSeams {

bool campBattleUp();
bool globalCampBattleUp();

}  // namespace SocialSeams
