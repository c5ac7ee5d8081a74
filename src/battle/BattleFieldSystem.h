#pragma once
// The sea map under a battle: six looping map animations, one chosen per fight by the battle
// controller and kept across a replay.

#include "engine/Node.h"

#include <memory>

namespace BattleFieldSystem {

inline constexpr int MAP_NORMAL = 1;
inline constexpr int MAP_DESTROY = 2;
inline constexpr int MAP_BEACH = 3;
inline constexpr int MAP_ISLAND = 4;
inline constexpr int MAP_ROCK = 5;
inline constexpr int MAP_ICE = 6;

// No map chosen (start-up, client restart, tests).
void load();

// Chooses the map of the coming battle; ignored while a replay is being set up.
void setBattleField(int mapId);
// 1 to 6 drawn uniformly, the island replaced by the normal map.
int getMapRandom();
// Builds the chosen map (the normal one when none or an unknown one is chosen) into the node and
// returns the map's node.
std::shared_ptr<engine::Node> initBattleField(engine::Node& parent);
// The chosen map id, 0 when none.
int getCurrentField();
// Frames of a map's animation, 0 for an unknown id.
int mapFrames(int mapId);

}  // namespace BattleFieldSystem
