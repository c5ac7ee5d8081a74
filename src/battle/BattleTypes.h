#pragma once
// The kinds of fight, as the server numbers them in its battle messages: what a feature that asks
// for a fight needs of the battle, without the battle controller.

namespace BattleSystem {

inline constexpr int BATTLE_TYPE_MAIN_PVE = 1;
inline constexpr int BATTLE_TYPE_MAIN_SPECIAL = 2;
inline constexpr int BATTLE_TYPE_ARENA = 3;
inline constexpr int BATTLE_TYPE_PRESSURE = 4;  // pirates; on the wire also the transport line
inline constexpr int BATTLE_TYPE_TRANSPORT = 5;
inline constexpr int BATTLE_TYPE_VIRTUAL = 7;
inline constexpr int BATTLE_TYPE_ROBBERY = 8;
inline constexpr int BATTLE_TYPE_GUARD_OIL = 9;
inline constexpr int BATTLE_TYPE_CAMP = 10;
inline constexpr int BATTLE_TYPE_EMAIL_REPLAY = 10;
inline constexpr int BATTLE_TYPE_GLOBALCAMP = 11;
inline constexpr int BATTLE_TYPE_GLOBALARENA = 12;

}  // namespace BattleSystem
