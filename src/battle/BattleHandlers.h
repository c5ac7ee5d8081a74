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

// Where a ten-times plunder result goes (arena feature, plunder not built yet); the screen gets
// its own copy of the list. A stage sweep's result goes to the campaign's sweep screen.
struct Hooks {
    std::function<void()> plunderOpenTenValueSet;                                    // PlunderPanel.OpenTenValueSet
    std::function<void(const std::vector<DseBattleStart>&)> plunderOpenTenPanel;    // PlunderSystem
};
Hooks& hooks();
void load();

}  // namespace BattleHandlers
