#pragma once
// What the stand-in's camp battle and cross-server camp battle play alike, each over its own
// port table, settings file and messages: today's window and the map's holders from a scenario
// section, the battle's clock, moves and attacks checked against the port table as a game server
// would, fights of the player's attacks, scouting and blood-buff purchases paid in diamonds, a
// timetable of the other camps' doings, and the end result.
//   {"start": [20, 0], "end": [20, 30], "port": 4, "morale": 100, "moralelimit": 100, "score": 0,
//    "cd": 0, "buffs": [[1, 10, 1], ...], "players": {"4": 12},
//    "camps": [{"camp": 1, "resource": 1200, "ports": [1, 4, 5]}, ...],
//    "timetable": [{"at": 20, "port": 7, "camp": 2},
//                  {"at": 40, "notice": ["Hale Everett", "Gull Point", "70", "3", "0"]},
//                  {"at": 50, "broadcast": {"id": 13, "param": ["Tobin", "2", "7", "9"]}}],
//    "result": {"defendnum": 1, "killnum": 1, "occupynum": 1, "rank": 3}}
// Battle time: with the scenario's fixed clock standing still it moves on 10 s with every state
// request (the client asks every 10 s); with a clock that runs (the machine's, or a fixed start
// with "clockRuns") it is that clock. Timetable times count from
// the player's first entry into the running battle, so a scenario plays the same at any time of
// the window.

#include "ReplyKit.h"
#include "Server.h"

#include "battle.pb.h"
#include "common.pb.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "social.pb.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin::CampBattleRun {

// The battle's table files: its port map, and its settings row, whose purchase columns (detectTime
// to bloodCostMorale) start at `purchases`.
struct Files {
    const char* map;
    const char* base;
    int purchases;
};

struct Port {
    int type = 0;
    std::set<int> near;
};

struct Tables {
    std::map<int, Port> ports;
    int moveCD = 10, battleCD = 30, deadCD = 60, clearCDCost = 20, detectTime = 120, detectCost = 20, bloodTimes = 3,
        bloodCost = 30, bloodCostPlus = 10, bloodCostMorale = 20;
};
Tables readTables(const Files& files);

struct Event {
    int at = 0;
    nlohmann::json body;
    bool done = false;
};

struct State {
    int startH = 20, startM = 0, endH = 20, endM = 30;
    int port = 0, morale = 100, moraleLimit = 100, score = 0;
    std::int64_t cd = 0, detect = 0;
    int bloodTimes = 0, bloodBuys = 0, attacks = 0, streak = 0, deaths = 0;
    std::vector<std::vector<int>> buffs;  // id, value and, for the camp battle, the sign
    std::map<int, int> holder;            // port: camp
    std::map<int, int> resource;          // camp: resource
    std::map<int, int> players;           // port: fleets
    std::vector<Event> timetable;
    nlohmann::json result = nlohmann::json::object();
    int syncs = 0;
    bool ended = false;
    std::optional<std::int64_t> entered;  // the first entry into the running battle
};
// A section of the scenario; without one the defaults, the fleet on `port`.
State makeState(const nlohmann::json* section, int port);

// The battle's clock and today's instants in the server's zone.
std::int64_t battleNow(Server& server, const State& s);
std::int64_t todayAt(Server& server, std::int64_t now, int h, int m);
bool running(Server& server, const State& s);
// As the settings tables write it: "|20|00".
std::string timeText(int h, int m);
// The entry while the battle runs: its clock starts the timetable.
void entered(Server& server, State& s);

// What the two state messages carry alike.
template <class M>
void fillState(M& m, const State& s) {
    m.set_morale(s.morale);
    m.set_moralelimit(s.moraleLimit);
    m.set_score(s.score);
    m.set_cd(static_cast<std::int32_t>(s.cd));
    m.set_portid(s.port);
    std::map<int, CampData*> camps;
    for (int id = 1; id <= 3; ++id) {
        CampData* cd = m.add_camplist();
        cd->set_campid(id);
        auto r = s.resource.find(id);
        cd->set_resource(r == s.resource.end() ? 0 : r->second);
        camps[id] = cd;
    }
    for (const auto& [port, holder] : s.holder) {
        if (!camps.count(holder)) continue;
        PortData* p = camps[holder]->add_portlist();
        p->set_portid(port);
        auto n = s.players.find(port);
        p->set_playernum(n == s.players.end() ? 0 : n->second);
    }
    for (const auto& b : s.buffs) {
        CampBuffData* d = m.add_bufflist();
        d->set_buffid(b[0]);
        d->set_value(b[1]);
        if (b.size() > 2) d->set_positive(b[2]);
    }
    m.set_starttime(timeText(s.startH, s.startM));
    m.set_endtime(timeText(s.endH, s.endM));
    m.set_rewardtime(timeText(s.endH, s.endM));
    m.set_detecttime(static_cast<std::int32_t>(s.detect));
    m.set_bloodtimes(s.bloodTimes);
    m.set_bloodbuytimes(s.bloodBuys);
}

// A destroyed fleet: the dead cool-down, the blood buff lost, one death more; with a home port the
// fleet starts again from it.
void destroyed(Server& server, State& s, const Tables& t, int homePort);

// The other camps' doings that are due by the battle's clock; fight notices as `Notice`.
template <class Notice>
void runTimetable(Connection& c, std::uint16_t noticeId, State& s, const Tables& t, int homePort, const char* what) {
    Server& server = c.server();
    if (!s.entered) return;
    const std::int64_t elapsed = battleNow(server, s) - *s.entered;
    for (Event& e : s.timetable) {
        if (e.done || e.at > elapsed) continue;
        e.done = true;
        const nlohmann::json& j = e.body;
        if (j.contains("port")) {
            const int port = intOf(j, "port"), to = intOf(j, "camp");
            if (to == 0) s.holder.erase(port);
            else s.holder[port] = to;
            platform::Log::writef("standin: {} port {} now held by {}", what, port, to);
        }
        if (auto n = j.find("notice"); n != j.end() && n->is_array()) {
            auto& msg = server.make<Notice>(noticeId);
            msg.set_id(1);
            for (const auto& p : *n) msg.add_param(p.get<std::string>());
            if (msg.param_size() >= 3) {
                const int morale = std::atoi(msg.param(2).c_str());
                s.morale = std::max(0, morale);
                if (morale <= 0) destroyed(server, s, t, homePort);
            }
            c.send(msg);
        }
        if (auto b = j.find("broadcast"); b != j.end() && b->is_object()) {
            auto& msg = server.make<DseBroadcast>(ID_DseBroadcast);
            msg.set_type(2);
            msg.set_id(intOf(*b, "id"));
            if (auto p = b->find("param"); p != b->end() && p->is_array())
                for (const auto& v : *p) msg.add_param(v.get<std::string>());
            c.send(msg);
        }
    }
}

// A move's refusal code: 1 not next to the fleet's port, 2 a camp centre, 3 cooling down, 4 not
// in the battle, 5 the fleet is destroyed (with `deadWhileCooling`, only until the dead cool-down
// ends).
int checkMove(Server& server, const State& s, const Tables& t, int target, bool deadWhileCooling);
// The fight of an accepted attack of the player fighting for `camp`, as battle `type` (10 the camp
// battle, 11 the cross-server one, whose portraits carry their camp in their hundreds).
void fight(Connection& c, State& s, int target, int type, int camp, int ownHead);

// A move or attack: the answer with its action, then the fight of an attack.
template <class Reply>
void move(Connection& c, std::uint16_t replyId, State& s, const Tables& t, int target, int camp, bool deadWhileCooling,
          int fightType, int ownHead, const char* what) {
    Server& srv = c.server();
    const int res = checkMove(srv, s, t, target, deadWhileCooling);
    const int holder = s.holder.count(target) ? s.holder[target] : 0;
    const bool attack = res == 0 && holder != 0 && holder != camp;
    auto& reply = srv.make<Reply>(replyId);
    reply.set_res(res);
    reply.set_actiontype(attack ? 1 : 0);
    if (res == 0) {
        const std::int64_t now = battleNow(srv, s);
        if (attack) {
            s.cd = std::max<std::int64_t>(s.cd, now + t.battleCD);
        } else {
            s.port = target;
            s.cd = now + t.moveCD;
        }
    }
    c.send(reply);
    if (attack) fight(c, s, target, fightType, camp, ownHead);
    platform::Log::writef("standin: {} {} to {}: {}", what, attack ? "attack" : "move", target, res);
}

// A purchase of scouting (type 1) or the blood buff (2): codes 1 no such purchase or scouting
// already runs, 2 not in the battle, 3 too few diamonds, 4 too little morale, 5 the blood buff is
// still held.
template <class Reply>
void buy(Connection& c, std::uint16_t replyId, State& s, const Tables& t, int type) {
    Server& srv = c.server();
    DseUserData* r = recordOf(srv);
    const std::int64_t now = battleNow(srv, s);
    const int price = type == 1 ? t.detectCost : s.bloodBuys * t.bloodCostPlus + t.bloodCost;
    int res = 0;
    if (type != 1 && type != 2) res = 1;
    else if (!running(srv, s)) res = 2;
    else if (type == 1 && s.detect > now) res = 1;
    else if (type == 2 && s.bloodTimes > 0) res = 5;
    else if (!r || r->cash() < price) res = 3;
    else if (type == 2 && s.morale <= t.bloodCostMorale) res = 4;
    if (res == 0) {
        r->set_cash(r->cash() - price);
        if (type == 1) {
            s.detect = now + t.detectTime;
        } else {
            s.bloodTimes = t.bloodTimes;
            s.bloodBuys += 1;
            s.morale -= t.bloodCostMorale;
        }
    }
    auto& reply = srv.make<Reply>(replyId);
    reply.set_type(type);
    reply.set_res(res);
    c.send(reply);
    if (res == 0) sendRecord(c);
}

// The end result: the player's attacks and the scenario's tallies; the battle is over.
template <class Reply>
void result(Connection& c, std::uint16_t replyId, State& s) {
    s.ended = true;
    auto& reply = c.server().make<Reply>(replyId);
    reply.set_attacknum(s.attacks);
    reply.set_defendnum(intOf(s.result, "defendnum"));
    reply.set_killnum(intOf(s.result, "killnum"));
    reply.set_occupynum(intOf(s.result, "occupynum"));
    reply.set_rank(intOf(s.result, "rank"));
    c.send(reply);
}

}  // namespace standin::CampBattleRun
