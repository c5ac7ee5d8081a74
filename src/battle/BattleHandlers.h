#pragma once
// Handlers of the battle's server messages.

#include "battle.pb.h"

#include <vector>

// Fills the watcher's rows of DseBattleStart, DseBattleInfo and DseBattleStartBySweep.
void registerBattleHandlers();

namespace BattleHandlers {

void onBattleStart(const DseBattleStart& msg);
void onBattleInfo(const DseBattleInfo& msg);
void onBattleStartBySweep(const DseBattleStartBySweep& msg);


}  // namespace BattleHandlers
