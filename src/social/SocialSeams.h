#pragma once
// What the chat and the broadcasts ask of the two camp battles: whether a battle's HUD is up, and
// its chat badge.

#include <functional>
#include <optional>
#include <string>

namespace SocialSeams {

using NameOf = std::function<std::optional<std::string>(int id)>;

bool campBattleUp();
bool globalCampBattleUp();
void showCampChatCanUse();
void showGlobalCampChatCanUse();

}  // namespace SocialSeams
