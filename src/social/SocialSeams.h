#pragma once
// What the chat, friends and mail call of features not built yet: the oil-field guard's flag for
// another player's fleet. Each hook is
// named after the call it stands for; the feature that lands replaces its hooks with direct calls
// and deletes them here.
//
// Unset hooks read as "not there": no camp HUD up, no strip, no row, no name, no opening time.
// The modules' load() leave the hooks as they are.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class Node;
}

struct BroadcastEntry;

namespace SocialSeams {

using NameOf = std::function<std::optional<std::string>(int id)>;

struct Hooks {
    // Another player's fleet from a friend's card: the oil-field guard's
    // GuardSystem.setOtherPlayerPanelFlag, before the line-up opens on that fleet.
    std::function<void(bool)> guardSetOtherPlayerPanelFlag;
};
Hooks& hooks();

// Whether a camp battle's HUD is up, and its chat badge.
bool campBattleUp();
bool globalCampBattleUp();
void showCampChatCanUse();
void showGlobalCampChatCanUse();

}  // namespace SocialSeams
