#pragma once
// Defeat screen of plunder fights.

#include "campaign/BattleOverLostPanel.h"

using BattleOverQiangduoLostPanel = BattleOverDefeatScreen<BattleOverDefeatPanel::Kind::Plunder>;
