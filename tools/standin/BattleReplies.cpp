// The stand-in's answer to a stage fight: a scripted win of three rounds (a gunfire hit, an empty
// round, a torpedo miss and a critical carrier strike that sinks the enemy captain) against the
// foe's own fleet (BattleScript.h): a normal or special stage's, or a pirate or transport slot's,
// from the tables; two ships of the sample tables where a stage row names none. The player fights
// with the line-up the ship replies keep, in its saved order and at full hit points; its first ship
// fires the gunfire, its second (or the first again) takes the miss and strikes; the enemy's
// flagship takes the hits, its second ship (or the flagship again) fires the torpedo. A player
// whose scenario has ships fights with his own alone: with none in the line-up every fight of
// his fleet is refused with result 4, as the game server refuses a fleet not ready; only a
// scenario without a "ships" section, which serves no ships at all, fights with two ships of the
// sample tables. Arena challenges are fought alike (the arena replies answer them with the
// challenged fleet defending); other kinds of fight are refused with result 2.
// Sweeps get an empty list here; the campaign replies, which keep the stage
// records, answer them in its place.
//
// The scenario's optional "battle" section changes what a stage fight gives and which stages
// the server refuses, by the client's target text:
//   "battle": {"drops": [{"type": 1, "id": 1076, "count": 1}, {"type": 6, "id": 1, "count": 1}],
//              "refuse": {"100102": 3}, "exp": 900}
// The default drop is one oil item (1076) of the sample tables. "exp" is the experience each won
// stage fight gives (120 by default), or a list that gives the fights theirs in turn, the last
// value for every later one: "exp": [120, 200, 34000], or what a fight gives a player of each
// level, a level without a row paying as the nearest row below it (120 below the first):
// "exp": {"1": 200, "2": 375, "6": 33675}. The payout by level follows the player's record, which
// a restarted stand-in keeps, where a list's place starts again from its first value.

#include "BattleScript.h"
#include "ReplyKit.h"
#include "Server.h"

#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "common.pb.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace standin {

namespace {

struct Drop {
    int type = 0;
    int id = 0;
    int count = 0;
};

std::vector<Drop> dropsOf(const Scenario& scenario) {
    const nlohmann::json& s = sectionOr(scenario, "battle");
    auto it = s.find("drops");
    if (it == s.end() || !it->is_array()) return {{1, 1076, 1}};
    std::vector<Drop> out;
    for (const auto& d : *it)
        if (d.is_object()) out.push_back({intOf(d, "type"), intOf(d, "id"), intOf(d, "count")});
    return out;
}

constexpr int kDefaultExp = 120;

// The row of the highest level of `byLevel` not above `level`.
int expOfLevel(const nlohmann::json& byLevel, int level) {
    int from = 0;
    int exp = kDefaultExp;
    for (const auto& [key, value] : byLevel.items()) {
        const int row = std::atoi(key.c_str());
        if (row < 1 || row > level || row <= from || !value.is_number_integer()) continue;
        from = row;
        exp = std::max(0, value.get<int>());
    }
    return exp;
}

// The experience of the server's next stage fight.
int nextExp(Server& server) {
    const nlohmann::json& s = sectionOr(server.scenario(), "battle");
    auto it = s.find("exp");
    if (it == s.end()) return kDefaultExp;
    if (it->is_number_integer()) return std::max(0, it->get<int>());
    if (it->is_object()) {
        const DseUserData* record = recordOf(server);
        return expOfLevel(*it, record ? record->level() : 1);
    }
    if (!it->is_array() || it->empty()) return kDefaultExp;
    int& fought = server.shared<int>("battleExpIndex", [] { return 0; });
    const auto& list = *it;
    const auto& value = list[std::min<std::size_t>(static_cast<std::size_t>(fought), list.size() - 1)];
    ++fought;
    return value.is_number_integer() ? std::max(0, value.get<int>()) : kDefaultExp;
}

// The refusal code the scenario gives the fight's target, or 0.
int refusalOf(const Scenario& scenario, const std::string& target) {
    const nlohmann::json& s = sectionOr(scenario, "battle");
    auto it = s.find("refuse");
    if (it == s.end() || !it->is_object()) return 0;
    auto code = it->find(target);
    return code != it->end() && code->is_number_integer() ? code->get<int>() : 0;
}

BattleUnit unit(const std::string& id, int hp, int maxhp, bool hit, bool cri, int damage) {
    BattleUnit u;
    u.set_id(id);
    u.set_hp(hp);
    u.set_maxhp(maxhp);
    u.set_hit(hit);
    u.set_cri(cri);
    u.set_damage(damage);
    return u;
}

void action(BattleRound* r, const std::string& actor, int skill, const BattleUnit& target) {
    BattleAction* a = r->add_actionlist();
    a->set_actionshipid(actor);
    a->set_skillid(skill);
    a->mutable_actionshipdata()->set_id(actor);
    *a->add_targetlist() = target;
}

// The player's side of a fight: the line-up, every ship at full hit points; the stand-in's own
// pair when the scenario serves no ships (registerFleetCheck refuses an empty line-up otherwise).
void fillPlayerFleet(Server& server, TacticInfo* atk) {
    if (server.ships().tactic) server.ships().tactic(*atk);
    bool anyShip = false;
    for (BattleShip& s : *atk->mutable_shiplist()) {
        if (s.id() != "0" && s.shipid() == 0) s.set_id("0");  // a position naming no owned ship is empty
        if (s.id() == "0") continue;
        anyShip = true;
        s.set_hp(s.maxhp());
    }
    // Empty positions after the last ship say nothing.
    while (atk->shiplist_size() > 0 && atk->shiplist(atk->shiplist_size() - 1).id() == "0") atk->mutable_shiplist()->RemoveLast();
    if (anyShip) return;
    atk->clear_shiplist();
    atk->set_captionid("a1");
    *atk->add_shiplist() = battleShip("a1", 1001, 1200, 30);
    *atk->add_shiplist() = battleShip("a2", 1100, 900, 25);
}

// A fleet's ships that act in the scripted rounds: the first, and the second or the first again.
std::pair<const BattleShip*, const BattleShip*> actors(const TacticInfo& fleet) {
    std::vector<const BattleShip*> afloat;
    for (const BattleShip& s : fleet.shiplist())
        if (s.id() != "0" && s.hp() > 0) afloat.push_back(&s);
    if (afloat.empty()) return {nullptr, nullptr};
    return {afloat[0], afloat.size() > 1 ? afloat[1] : afloat[0]};
}

DseBattleStart outcome(Server& server, const DceBattleStart& req, const std::vector<Drop>& drops, int exp = kDefaultExp) {
    DseBattleStart m;
    m.set_type(req.type());
    m.set_targetid(req.targetid());
    m.set_result(0);
    TacticInfo* atk = m.mutable_atktac();
    fillPlayerFleet(server, atk);
    atk->set_uid(server.uid());
    atk->set_power(5400);
    if (std::optional<TacticInfo> foe = stageFleet(req.type(), req.targetid())) {
        *m.mutable_deftac() = std::move(*foe);
    } else {
        TacticInfo* def = m.mutable_deftac();
        def->set_uid("200101");
        def->set_captionid("e1");
        *def->add_shiplist() = battleShip("e1", 5001, 1000, 20);
        *def->add_shiplist() = battleShip("e2", 5002, 800, 22);
    }
    for (const Drop& drop : drops) {
        DropData* d = m.mutable_droplist()->add_droplist();
        d->set_type(drop.type);
        d->set_id(drop.id);
        d->set_count(drop.count);
    }
    m.set_exp(exp);
    m.set_gold(300);
    m.set_star(3);
    return m;
}

DseBattleInfo rounds(const DseBattleStart& start) {
    DseBattleInfo m;
    const auto [first, second] = actors(start.atktac());
    const auto [flagship, escort] = actors(start.deftac());
    if (!first || !flagship) return m;
    // The flagship is hit down to 70 % of its hit points, then sunk.
    const int hp = flagship->maxhp();
    BattleInfo* info = m.mutable_info();
    BattleRound* r1 = info->add_roundlist();
    r1->set_roundid(1);
    action(r1, first->id(), 101, unit(flagship->id(), hp - hp * 3 / 10, hp, true, false, hp * 3 / 10));
    info->add_roundlist()->set_roundid(2);
    BattleRound* r3 = info->add_roundlist();
    r3->set_roundid(3);
    action(r3, escort->id(), 201, unit(second->id(), second->maxhp(), second->maxhp(), false, false, 150));
    action(r3, second->id(), 301, unit(flagship->id(), 0, hp, true, true, hp * 9 / 10));
    return m;
}

// The target is the client's text: one log line, printable, bounded.
std::string printable(const std::string& text) {
    std::string out = text.substr(0, 64);
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return out;
}

}  // namespace

void sendWonFight(Connection& c, const DceBattleStart& req, const std::vector<std::array<int, 3>>& drops) {
    std::vector<Drop> list;
    for (const auto& d : drops) list.push_back({d[0], d[1], d[2]});
    const DseBattleStart won = outcome(c.server(), req, list);
    c.send(won);
    c.send(rounds(won));
}

void sendWonFight(Connection& c, const DseBattleStart& record) {
    c.send(record);
    c.send(rounds(record));
}

DseBattleStart wonRecord(Connection& c, const DceBattleStart& req, const std::vector<std::array<int, 3>>& drops) {
    std::vector<Drop> list;
    for (const auto& d : drops) list.push_back({d[0], d[1], d[2]});
    return outcome(c.server(), req, list);
}

namespace {

bool lineupEmpty(Server& server) {
    if (!server.ships().tactic) return true;
    TacticInfo lineup;
    server.ships().tactic(lineup);
    return std::none_of(lineup.shiplist().begin(), lineup.shiplist().end(),
                        [](const BattleShip& s) { return s.id() != "0" && s.shipid() != 0; });
}

// The kinds of fight the player's own fleet fights; the prologue, camp battles and the duel
// bring their own sides.
bool fleetFight(int type) { return (type >= 1 && type <= 5) || type == 8 || type == 9; }

}  // namespace

void registerFleetCheck(Server& server) {
    server.onSome<DceBattleStart>(
        ID_DceBattleStart,
        [](Connection& c, const DceBattleStart& req) {
            return req.sweep() == 0 && fleetFight(req.type()) && sectionOf(c.server().scenario(), "ships") &&
                   lineupEmpty(c.server());
        },
        [](Connection& c, const DceBattleStart& req) {
            platform::Log::writef("standin: battle type {} refused: no ship in the line-up", req.type());
            DseBattleStart refused;
            refused.set_type(req.type());
            refused.set_targetid(req.targetid());
            refused.set_result(4);
            c.send(refused);
        });
}

void registerBattleReplies(Server& server) {
    server.on<DceBattleStart>(ID_DceBattleStart, [](Connection& c, const auto& req) {
        platform::Log::writef("standin: battle type {} target {}", req.type(), printable(req.targetid()));
        const bool stage = req.type() == 1 || req.type() == 2;
        if (stage && req.sweep() > 0) {
            c.send(DseBattleStartBySweep());  // the campaign replies answer sweeps from their records
            return;
        }
        // Arena challenges (3) are fought like stages; the arena replies check them first.
        const int refusal = stage ? refusalOf(c.server().scenario(), req.targetid()) : req.type() == 3 ? 0 : 2;
        if (refusal != 0) {
            DseBattleStart refused;
            refused.set_type(req.type());
            refused.set_targetid(req.targetid());
            refused.set_result(refusal);
            c.send(refused);
            return;
        }
        DseBattleStart won = outcome(c.server(), req, dropsOf(c.server().scenario()));
        if (stage) won.set_exp(nextExp(c.server()));
        c.send(won);
        c.send(rounds(won));
    });
}

}  // namespace standin
