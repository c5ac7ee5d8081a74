#pragma once
// Handlers of the battle's server messages.

#include "battle.pb.h"

#include <functional>
#include <vector>

// Fills the watcher's rows of DseBattleStart, DseBattleInfo and DseBattleStartBySweep.
void registerBattleHandlers();

namespace BattleHandlers {

void onBattleStart(const DseBattleStart& msg);
void onBattleInfo(const DseBattleInfo& msg);
void onBattleStartBySweep(const DseBattleStartBySweep& msg);

// Where a sweep or ten-times plunder result goes (the campaign and plunder fill them); each
// gets its own copy of the list.
struct Hooks {
    std::function<void(const std::vector<DseBattleStart>&)> openSweepResultPanel;   // BattleSweepSystem
    std::function<void()> plunderOpenTenValueSet;                                     // PlunderPanel.OpenTenValueSet
    std::function<void(const std::vector<DseBattleStart>&)> openRobbertyTenPanel;   // PlunderSystem
};
Hooks& hooks();
void load();

}  // namespace BattleHandlers
