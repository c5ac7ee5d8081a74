#pragma once
// The battle scene's answer to one action: the acting ship is marked, the skill announced
// (caption or cut-in), bullets fly to each target, and their landings show hits, misses, damage
// numbers, HP bars, fires and sinking. Every action ends with BATTLE_ACTION_END, also one that
// cannot be played (unknown skill, no target drawn), so the next action always follows.

#include "battle/SkillDataLib.h"
#include "engine/Node.h"

#include "common.pb.h"

#include <memory>
#include <string>

class BattleScene;

namespace ActionPlayback {

// Listeners of BATTLE_ACTION_START, BATTLE_SHIP_HIT, BATTLE_SHIP_HP and BATTLE_SKILLBACK_REMOVE,
// owned by the scene.
void addListeners(BattleScene* scene);
void removeListeners(BattleScene* scene);

// Start of an action (the controller's BATTLE_ACTION_START).
void actionStart(const BattleAction& action);

// Delay before the bullets at the target of 1-based place i in the target list, as a multiple of
// the battle time factor.
double targetDelay(int atkType, int i);

// Node holding the damage digits: the minus sign then one digit per character.
std::shared_ptr<engine::Node> makeDamageNumber(int damage, bool critical);

}  // namespace ActionPlayback
