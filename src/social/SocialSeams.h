#pragma once
// What the chat, friends and mail call of features not built yet: the cross-server camp battle's
// HUD, report list and level table. Each hook is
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

// A level bracket of the cross-server camp battle.
struct LevelBracket {
    int startLevel = 0;
    int endLevel = 0;
    bool isMax = false;  // the channel's last bracket
};

using NameOf = std::function<std::optional<std::string>(int id)>;

struct Hooks {
    // Cross-server camp battle (GlobalCampBattleUI, GlobalCampBattleSystem,
    // GlobalCampBattleLevelDataLib.getCurrentLevelByCenterId).
    std::function<bool()> globalCampBattleUIGetInstance;
    std::function<engine::Node*()> globalCampBattleUIGetHuadong;
    std::function<void()> globalCampBattleUIShowChatCanUse;
    std::function<void(const BroadcastEntry&)> globalCampBattleAddReportList;
    std::function<std::optional<LevelBracket>(int centreId)> globalCampBattleLevelByCenterId;
};
Hooks& hooks();

// The hooks, asked safely: false, null or nothing while unset.
bool campBattleUp();
bool globalCampBattleUp();
void showCampChatCanUse();
void showGlobalCampChatCanUse();

}  // namespace SocialSeams
