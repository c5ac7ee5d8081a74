// The stand-in's answer to a stage fight: a scripted 2-against-2 win of three rounds (a gunfire
// hit, an empty round, a torpedo miss and a critical carrier strike that sinks the enemy
// captain), with the ships and skills of the sample tables. Other kinds of fight are refused
// with result 2. Sweeps get an empty list here; the campaign replies, which keep the stage
// records, answer them in its place.

#include "Server.h"

#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "common.pb.h"

#include <string>

namespace standin {

namespace {

BattleShip ship(const std::string& id, int shipid, int hp, int speed) {
    BattleShip s;
    s.set_id(id);
    s.set_shipid(shipid);
    s.set_hp(hp);
    s.set_maxhp(hp);
    s.set_speed(speed);
    return s;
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

DseBattleStart outcome(const DceBattleStart& req, const std::string& uid) {
    DseBattleStart m;
    m.set_type(req.type());
    m.set_targetid(req.targetid());
    m.set_result(0);
    TacticInfo* atk = m.mutable_atktac();
    atk->set_uid(uid);
    atk->set_captionid("a1");
    atk->set_power(5400);
    *atk->add_shiplist() = ship("a1", 1001, 1200, 30);
    *atk->add_shiplist() = ship("a2", 1002, 900, 25);
    TacticInfo* def = m.mutable_deftac();
    def->set_uid("200101");
    def->set_captionid("e1");
    *def->add_shiplist() = ship("e1", 5001, 1000, 20);
    *def->add_shiplist() = ship("e2", 5002, 800, 22);
    DropData* d = m.mutable_droplist()->add_droplist();
    d->set_type(2);
    d->set_id(1076);
    d->set_count(1);
    m.set_exp(120);
    m.set_gold(300);
    m.set_star(3);
    return m;
}

DseBattleInfo rounds() {
    DseBattleInfo m;
    BattleInfo* info = m.mutable_info();
    BattleRound* r1 = info->add_roundlist();
    r1->set_roundid(1);
    action(r1, "a1", 101, unit("e1", 700, 1000, true, false, 300));
    info->add_roundlist()->set_roundid(2);
    BattleRound* r3 = info->add_roundlist();
    r3->set_roundid(3);
    action(r3, "e2", 201, unit("a2", 900, 900, false, false, 150));
    action(r3, "a2", 301, unit("e1", 0, 1000, true, true, 900));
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

void registerBattleReplies(Server& server) {
    server.on(ID_DceBattleStart, [](Connection& c, google::protobuf::Message& request) {
        const auto* req = dynamic_cast<const DceBattleStart*>(&request);
        if (!req) return;
        platform::Log::writef("standin: battle type {} target {}", req->type(), printable(req->targetid()));
        const bool stage = req->type() == 1 || req->type() == 2;
        if (stage && req->sweep() > 0) {
            c.send(DseBattleStartBySweep());  // the campaign replies answer sweeps from their records
            return;
        }
        if (!stage) {
            DseBattleStart refused;
            refused.set_type(req->type());
            refused.set_result(2);
            c.send(refused);
            return;
        }
        c.send(outcome(*req, c.server().uid()));
        c.send(rounds());
    });
}

}  // namespace standin
