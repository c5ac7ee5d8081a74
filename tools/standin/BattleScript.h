#pragma once
// What the stand-in's scripted fights are made of: their ships and the short round that the duel
// and the mail's battle reports replay.

#include "battle.pb.h"

#include <string>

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

}  // namespace standin
