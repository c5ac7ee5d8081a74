#pragma once
// Defeat screen of arena fights, and of mail replays that the attacker won.

#include "campaign/BattleOverLostPanel.h"

using BattleOverPvpLostPanel = BattleOverDefeatScreen<BattleOverDefeatPanel::Kind::Arena>;
