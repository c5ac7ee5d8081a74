#pragma once
// The battle speed's time factor, which the screens outside battles read too: their frame loops
// are scaled by it when they are made. It lives here, below every feature that reads it; the
// battle controller (battle/BattleSystem.h) sets it with the speed and puts it back at its load.

#include "frame/Config.h"

namespace BattleSystem {

inline constexpr double BATTLE_SPEED_X1 = double(Config::FRAME_NUM_24) / Config::FRAME_NUM_24;
inline constexpr double BATTLE_SPEED_X2 = double(Config::FRAME_NUM_24) / Config::FRAME_MAX;
inline constexpr double BATTLE_SPEED_X3 = double(Config::FRAME_NUM_24) / Config::FRAME_MAX1;

// The time factor of every battle duration: 1, 0.48 or 0.3.
double PLAYFRAMES();
// The battle speed's setting of it; x1 again at the battle controller's load.
void setPlayFrames(double factor);

}  // namespace BattleSystem
