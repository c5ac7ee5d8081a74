#pragma once
// A 2-against-2 stage fight of three rounds, as the server sends it:
//   round 1  a1 fires skill 101 (gunfire, two bullets) at e1: hit, 300 damage, e1 1000 -> 700
//   round 2  no actions
//   round 3  e2 fires skill 201 (torpedo) at a2: miss (damage 150 is not shown, a2 stays 900)
//            a2 launches skill 301 (carrier strike) at e1: critical hit, 900 damage, e1 sinks
// The player (uid PLAYER_UID) attacks; the outcome is a three-star win of stage 10101.
// Ships, skills and models match the sample tables in res/normal/config/.

#include "battle.pb.h"
#include "common.pb.h"

#include <string>

namespace fixture {

inline constexpr const char* PLAYER_UID = "10001";
inline constexpr const char* ENEMY_UID = "200101";
inline constexpr int STAGE_ID = 10101;

inline constexpr int SKILL_GUN = 101;       // atkType 1, bulletCount 2
inline constexpr int SKILL_TORPEDO = 201;   // atkType 3, bulletCount 1
inline constexpr int SKILL_CARRIER = 301;   // atkType 2, plantUp 1, bulletCount 1

inline BattleShip ship(const std::string& id, int shipid, int hp, int maxhp, int speed, const std::string& name = "") {
    BattleShip s;
    s.set_id(id);
    s.set_shipid(shipid);
    s.set_hp(hp);
    s.set_maxhp(maxhp);
    s.set_speed(speed);
    s.set_name(name);
    return s;
}

inline TacticInfo playerFleet() {
    TacticInfo t;
    t.set_uid(PLAYER_UID);
    t.set_name("Admiral");
    t.set_captionid("a1");
    t.set_power(5400);
    *t.add_shiplist() = ship("a1", 1001, 1200, 1200, 30, "Aurora");
    *t.add_shiplist() = ship("a2", 1100, 900, 900, 25);
    return t;
}

inline TacticInfo enemyFleet() {
    TacticInfo t;
    t.set_uid(ENEMY_UID);
    t.set_name("");
    t.set_captionid("e1");
    *t.add_shiplist() = ship("e1", 5001, 1000, 1000, 20);
    *t.add_shiplist() = ship("e2", 5002, 800, 800, 22);
    return t;
}

// The accepted outcome of the fight.
inline DseBattleStart battleStart(int type = 1, int star = 3) {
    DseBattleStart m;
    m.set_type(type);
    m.set_result(0);
    m.set_targetid(std::to_string(STAGE_ID));
    *m.mutable_atktac() = playerFleet();
    *m.mutable_deftac() = enemyFleet();
    DropData* d = m.mutable_droplist()->add_droplist();
    d->set_type(2);
    d->set_id(1076);
    d->set_count(1);
    m.set_exp(120);
    m.set_gold(300);
    m.set_star(star);
    return m;
}

inline BattleUnit unit(const std::string& id, int hp, int maxhp, bool hit, bool cri, int damage) {
    BattleUnit u;
    u.set_id(id);
    u.set_hp(hp);
    u.set_maxhp(maxhp);
    u.set_hit(hit);
    u.set_cri(cri);
    u.set_damage(damage);
    return u;
}

inline void addAction(BattleRound* r, const std::string& actor, int skill, const BattleUnit& actorState,
                      const BattleUnit& target) {
    BattleAction* a = r->add_actionlist();
    a->set_actionshipid(actor);
    a->set_skillid(skill);
    *a->mutable_actionshipdata() = actorState;
    *a->add_targetlist() = target;
}

// The rounds; roundid values are deliberately not 1, 2, 3.
inline DseBattleInfo battleInfo() {
    DseBattleInfo m;
    BattleInfo* info = m.mutable_info();
    BattleRound* r1 = info->add_roundlist();
    r1->set_roundid(11);
    addAction(r1, "a1", SKILL_GUN, unit("a1", 1200, 1200, false, false, 0), unit("e1", 700, 1000, true, false, 300));
    BattleRound* r2 = info->add_roundlist();
    r2->set_roundid(12);
    BattleRound* r3 = info->add_roundlist();
    r3->set_roundid(13);
    addAction(r3, "e2", SKILL_TORPEDO, unit("e2", 800, 800, false, false, 0), unit("a2", 900, 900, false, false, 150));
    addAction(r3, "a2", SKILL_CARRIER, unit("a2", 900, 900, false, false, 0), unit("e1", 0, 1000, true, true, 900));
    return m;
}

}  // namespace fixture
