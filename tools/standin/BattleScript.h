#pragma once
// What the stand-in's scripted fights are made of: their ships, the fleets the player meets, and
// the short round that the duel and the mail's battle reports replay.
//
// Every foe fights with its own fleet, read from the tables the client reads (res/normal/config)
// or from the scenario:
// - a computer fleet is ships of the NPC table ("npcData.txt"), each at its row's hit points and
//   speed;
// - a normal stage's fleet is the NPC ships of its row's positions (stageData.txt, pos1 to pos8),
//   a special stage's or a pirate or transport slot's those of its special stage row
//   (stageSpecialData.txt, pos1 to pos8; a slot's stage from playGameStageData.txt), an oil-field
//   stage's those of its defence row (defenceStageData.txt, fleet1 to fleet6);
// - a player's fleet is the one the scenario lets the player view ("lineup": {"others": {uid:
//   ...}}), at the hit points its scouting shows; without one, the ship-table rows its arena row
//   lists, at their base hit points.
// A foe's ships are "e1" to "e8" by position and the first is its flagship.

#include "Scenario.h"

#include "battle.pb.h"
#include "common.pb.h"

#include <optional>
#include <string>
#include <vector>

namespace standin {

// A ship of a fight's fleet, at full hit points.
inline BattleShip battleShip(const std::string& id, int shipid, int hp, int speed) {
    BattleShip s;
    s.set_id(id);
    s.set_shipid(shipid);
    s.set_hp(hp);
    s.set_maxhp(hp);
    s.set_speed(speed);
    return s;
}

// One round in which the player's flagship "d1" hits the enemy's "r1" (1000 hit points) for 400.
inline void flagshipHitRound(BattleInfo& info) {
    BattleRound* round = info.add_roundlist();
    round->set_roundid(1);
    BattleAction* a = round->add_actionlist();
    a->set_actionshipid("d1");
    a->set_skillid(101);
    a->mutable_actionshipdata()->set_id("d1");
    BattleUnit* u = a->add_targetlist();
    u->set_id("r1");
    u->set_hp(600);
    u->set_maxhp(1000);
    u->set_hit(true);
    u->set_damage(400);
}

// A computer fleet under `uid`: the NPC table's ships by position, an id of "0" (or one the table
// lacks) leaving its position empty. Empty when no position names a ship of the table.
TacticInfo npcFleet(const std::string& uid, const std::vector<std::string>& npcIds);
// A player's fleet under `uid` and `name` of ship-table rows by position, at their base hit
// points; "0" (or an id the table lacks) leaves a position empty.
TacticInfo shipFleet(const std::string& uid, const std::string& name, const std::vector<std::string>& shipIds);
// The fleet the scenario lets the player view for `uid`, as its scouting shows it; nothing
// without one.
std::optional<TacticInfo> viewedFleet(const Scenario& scenario, const std::string& uid, const std::string& name);
// The fleet an arena row defends with: a computer's (a uid shorter than 10 characters, as the
// client tells them) of the NPC ships its row shows; a player's the one the scenario lets the
// player view, else the ship-table rows its row shows. Named after the row either way.
TacticInfo arenaFleet(const Scenario& scenario, const std::string& uid, const std::string& name,
                      const std::vector<std::string>& ships);
// Makes the fleet of the row (arenaFleet) the won fight's defender, under the row's uid, name and
// power; where the row names no ship of the tables the record's own ships stay.
void defendWith(const Scenario& scenario, DseBattleStart& won, const std::string& uid, const std::string& name, int power,
                const std::vector<std::string>& ships);
// The fleet of a fight against the tables: a normal stage (type 1) or a special stage (2) by its
// id, a pirate or transport slot (4) by its number; nothing for another kind of fight, an unknown
// stage or a stage row that names no ship.
std::optional<TacticInfo> stageFleet(int type, const std::string& target);
// The fleet of the oil field's stage; nothing for an unknown stage or one that names no ship.
std::optional<TacticInfo> guardStageFleet(int stage);

}  // namespace standin
