// The stand-in's cross-server camp battle, run as its camp battle is: today's window and the
// map's holders from the scenario's "globalcampbattle" section, the battle centre and the camp it
// assigns, moves and attacks checked against the cross-server port table, fights of the player's
// attacks, scouting and blood-buff purchases paid in diamonds, the clearing of the cool-down, a
// timetable of the other camps' doings, and the end result.
//   "globalcampbattle": {"start": [20, 0], "end": [20, 30], "enter": 0, "camp": 2, "assigned": true,
//                        "centerid": 0, "port": 2, "morale": 100, "moralelimit": 100, "score": 0,
//                        "rank": 0, "deathnum": 0, "cd": 0, "buffs": [[1, 550]], "clearcd": 0,
//                        "camps": [{"camp": 1, "resource": 1200, "ports": [1, 4, 5]}, ...],
//                        "players": {"4": 12},
//                        "timetable": [{"at": 20, "port": 7, "camp": 2},
//                                      {"at": 40, "notice": ["Hale Everett", "Lantern Bay", "0", "1", "0"]},
//                                      {"at": 50, "broadcast": {"id": 13, "param": ["Tobin", "2", "7", "9"]}}],
//                        "result": {"defendnum": 1, "killnum": 1, "occupynum": 1, "rank": 3}}
// "enter" is the entry reply's code while the battle runs (outside it the reply is 1); "camp" the
// camp the player fights for, "assigned" whether the entry announces it. A destroying notice
// counts a death. Battle time is as in the camp battle: with the scenario's fixed clock it moves
// on 10 s with every state request; timetable times count from the first entry.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "common.pb.h"
#include "globalcampbattle.pb.h"
#include "player.pb.h"
#include "social.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace {

struct Port {
    int type = 0;
    std::set<int> near;
};

struct Tables {
    std::map<int, Port> ports;
    int moveCD = 10, battleCD = 30, deadCD = 60, clearCDCost = 20, detectTime = 120, detectCost = 20, bloodTimes = 3,
        bloodCost = 30, bloodCostPlus = 10, bloodCostMorale = 20;
};

Tables readTables() {
    using LibraryManager::intAt;
    using LibraryManager::listAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "globalCampBattleMapData.txt").rows) {
        Port p;
        p.type = intAt(f, 4);
        for (const std::string& n : listAt(f, 10)) p.near.insert(std::atoi(n.c_str()));
        t.ports[intAt(f, 1)] = p;
    }
    for (const auto& f : LibraryManager::parse(folder, "globalCampBattleBaseData.txt").rows) {
        if (intAt(f, 1) != 1) continue;
        t.battleCD = intAt(f, 8);
        t.moveCD = intAt(f, 9);
        t.deadCD = intAt(f, 10);
        t.clearCDCost = intAt(f, 11);
        t.detectTime = intAt(f, 21);
        t.detectCost = intAt(f, 22);
        t.bloodTimes = intAt(f, 23);
        t.bloodCost = intAt(f, 24);
        t.bloodCostPlus = intAt(f, 25);
        t.bloodCostMorale = intAt(f, 26);
    }
    return t;
}

struct Event {
    int at = 0;
    nlohmann::json body;
    bool done = false;
};

struct State {
    int startH = 20, startM = 0, endH = 20, endM = 30;
    int enter = 0, camp = 1, centerId = 0, clearCD = 0;
    bool assigned = false;
    int port = 1, morale = 100, moraleLimit = 100, score = 0, rank = 0, deaths = 0;
    std::int64_t cd = 0, detect = 0;
    int bloodTimes = 0, bloodBuys = 0, attacks = 0, streak = 0;
    std::vector<std::array<int, 2>> buffs;
    std::map<int, int> holder;    // port: camp
    std::map<int, int> resource;  // camp: resource
    std::map<int, int> players;   // port: fleets
    std::vector<Event> timetable;
    nlohmann::json result = nlohmann::json::object();
    int syncs = 0;
    bool ended = false;
    std::optional<std::int64_t> entered;
};

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* sec = sectionOf(sc, "globalcampbattle");
    if (!sec) return s;
    const nlohmann::json& j = *sec;
    auto hm = [&](const char* key, int& h, int& m) {
        if (auto v = j.find(key); v != j.end() && v->is_array() && v->size() == 2) {
            h = (*v)[0].get<int>();
            m = (*v)[1].get<int>();
        }
    };
    hm("start", s.startH, s.startM);
    hm("end", s.endH, s.endM);
    s.enter = intOf(j, "enter", 0);
    s.camp = intOf(j, "camp", 1);
    s.assigned = boolOf(j, "assigned", false);
    s.centerId = intOf(j, "centerid", 0);
    s.clearCD = intOf(j, "clearcd", 0);
    s.port = intOf(j, "port", s.camp);
    s.morale = intOf(j, "morale", s.morale);
    s.moraleLimit = intOf(j, "moralelimit", s.moraleLimit);
    s.score = intOf(j, "score", 0);
    s.rank = intOf(j, "rank", 0);
    s.deaths = intOf(j, "deathnum", 0);
    if (auto b = j.find("buffs"); b != j.end() && b->is_array())
        for (const auto& e : *b)
            if (e.is_array() && e.size() == 2) s.buffs.push_back({e[0].get<int>(), e[1].get<int>()});
    if (auto c = j.find("camps"); c != j.end() && c->is_array())
        for (const auto& camp : *c) {
            const int id = intOf(camp, "camp");
            s.resource[id] = intOf(camp, "resource");
            if (auto p = camp.find("ports"); p != camp.end() && p->is_array())
                for (const auto& port : *p) s.holder[port.get<int>()] = id;
        }
    if (auto p = j.find("players"); p != j.end() && p->is_object())
        for (const auto& [port, n] : p->items()) s.players[std::atoi(port.c_str())] = n.get<int>();
    if (auto t = j.find("timetable"); t != j.end() && t->is_array())
        for (const auto& e : *t) s.timetable.push_back({intOf(e, "at"), e});
    if (auto r = j.find("result"); r != j.end() && r->is_object()) s.result = *r;
    return s;
}

struct Store : LazyState<State, makeState>, LazyTables<Tables, readTables> {};

std::int64_t battleNow(Server& server, const State& s) {
    return server.now() + (server.scenario().time != 0 ? 10LL * s.syncs : 0);
}
std::int64_t todayAt(Server& server, std::int64_t now, int h, int m) {
    const std::int64_t wall = now + server.scenario().zone * 3600LL;
    const std::int64_t midnight = now - ((wall % 86400) + 86400) % 86400;
    return midnight + h * 3600LL + m * 60LL;
}
bool running(Server& server, const State& s) {
    const std::int64_t now = battleNow(server, s);
    return !s.ended && now >= todayAt(server, now, s.startH, s.startM) && now < todayAt(server, now, s.endH, s.endM);
}
// As the settings tables write it: "|20|00".
std::string timeText(int h, int m) { return fmt::format("|{:02}|{:02}", h, m); }

void sendData(Connection& c, Store& store) {
    Server& server = c.server();
    State& s = store.of(server);
    auto& m = server.make<DseCenterCampBattleData>(ID_DseCenterCampBattleData);
    m.set_morale(s.morale);
    m.set_moralelimit(s.moraleLimit);
    m.set_score(s.score);
    m.set_cd(static_cast<std::int32_t>(s.cd));
    m.set_portid(s.port);
    std::map<int, CampData*> camps;
    for (int id = 1; id <= 3; ++id) {
        CampData* cd = m.add_camplist();
        cd->set_campid(id);
        cd->set_resource(s.resource[id]);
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
    }
    m.set_starttime(timeText(s.startH, s.startM));
    m.set_endtime(timeText(s.endH, s.endM));
    m.set_rewardtime(timeText(s.endH, s.endM));
    m.set_rank(s.rank);
    m.set_camp(s.camp);
    m.set_deathnum(s.deaths);
    m.set_detecttime(static_cast<std::int32_t>(s.detect));
    m.set_bloodtimes(s.bloodTimes);
    m.set_bloodbuytimes(s.bloodBuys);
    c.send(m);
}

void runTimetable(Connection& c, Store& store) {
    Server& server = c.server();
    State& s = store.of(server);
    if (!s.entered) return;
    const std::int64_t now = battleNow(server, s);
    const std::int64_t elapsed = now - *s.entered;
    for (Event& e : s.timetable) {
        if (e.done || e.at > elapsed) continue;
        e.done = true;
        const nlohmann::json& j = e.body;
        if (j.contains("port")) {
            const int port = intOf(j, "port"), to = intOf(j, "camp");
            if (to == 0) s.holder.erase(port);
            else s.holder[port] = to;
            platform::Log::writef("standin: cross-server port {} now held by {}", port, to);
        }
        if (auto n = j.find("notice"); n != j.end() && n->is_array()) {
            auto& msg = server.make<DseCenterCampBattleMsg>(ID_DseCenterCampBattleMsg);
            msg.set_id(1);
            for (const auto& p : *n) msg.add_param(p.get<std::string>());
            if (msg.param_size() >= 3) {
                const int morale = std::atoi(msg.param(2).c_str());
                s.morale = std::max(0, morale);
                if (morale <= 0) {
                    s.cd = now + store.table().deadCD;
                    s.bloodTimes = 0;
                    s.deaths += 1;
                    s.port = s.camp;  // a destroyed fleet starts again from its home port
                }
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

// Codes as the camp battle's: 1 not next to the fleet's port, 2 a camp centre, 3 cooling down,
// 4 not in the battle, 5 the fleet is destroyed.
int checkMove(Server& server, Store& store, int target) {
    State& s = store.of(server);
    const Tables& t = store.table();
    if (!running(server, s)) return 4;
    if (s.morale <= 0 && s.cd > battleNow(server, s)) return 5;
    auto here = t.ports.find(s.port);
    auto there = t.ports.find(target);
    if (here == t.ports.end() || there == t.ports.end() || !here->second.near.count(target)) return 1;
    if (there->second.type == 1) return 2;
    if (s.cd > battleNow(server, s)) return 3;
    return 0;
}

void fight(Connection& c, Store& store, int target) {
    Server& server = c.server();
    State& s = store.of(server);
    const int defender = s.holder[target];
    s.attacks += 1;
    s.streak += 1;
    const int lost = 10, theirs = 35;
    const int extras[] = {20, 15, 10, 5, 5};
    const int extra = s.attacks <= 5 ? extras[s.attacks - 1] : 0;
    const int merit = 30 + extra;
    s.morale = std::max(0, s.morale - lost);
    s.score += merit;
    s.holder[target] = s.camp;
    const DseUserData* r = recordOf(server);
    auto& b = server.make<DseBattleStart>(ID_DseBattleStart);
    b.set_type(11);
    b.set_result(0);
    b.set_targetid("20003000001");
    b.set_star(3);
    b.set_militaryhonour(12);
    TacticInfo* atk = b.mutable_atktac();
    atk->set_name(r ? r->name() : "");
    atk->set_camp(s.camp);
    atk->set_head(r ? r->head() : 101);
    TacticInfo* def = b.mutable_deftac();
    def->set_name("Hale Everett");
    def->set_camp(defender);
    def->set_head(defender * 100 + 1);
    CampBattleInfo* info = b.mutable_campbattle();
    info->set_morale(lost);
    info->set_targetmorale(theirs);
    info->set_campbattlescore(merit);
    info->set_attacknum(s.attacks);
    info->set_winningsteak(s.streak);
    info->set_kill(s.attacks % 2 == 0);
    info->set_port(target);
    c.send(b);
}

}  // namespace

void registerGlobalCampBattleReplies(Server& server) {
    auto store = std::make_shared<Store>();

    server.on(ID_DceEnterCenterCampBattle, [store](Connection& c, google::protobuf::Message&) {
        Server& srv = c.server();
        State& s = store->of(srv);
        const bool in = running(srv, s);
        const int res = in ? s.enter : 1;
        if (res == 0 && !s.entered) s.entered = battleNow(srv, s);
        auto& reply = srv.make<DseEnterCenterCampBattle>(ID_DseEnterCenterCampBattle);
        reply.set_res(res);
        reply.set_camp(res == 0 && s.assigned ? s.camp : 0);
        reply.set_centerid(s.centerId);
        c.send(reply);
        // The assignment is announced once.
        if (res == 0) s.assigned = false;
        runTimetable(c, *store);
        sendData(c, *store);
    });

    server.on(ID_DceCenterCampBattleData, [store](Connection& c, google::protobuf::Message&) {
        store->of(c.server()).syncs += 1;
        runTimetable(c, *store);
        sendData(c, *store);
    });

    server.on(ID_DceCenterCampBattleMove, [store](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceCenterCampBattleMove&>(m);
        Server& srv = c.server();
        State& s = store->of(srv);
        const int res = checkMove(srv, *store, req.target());
        const int holder = s.holder.count(req.target()) ? s.holder[req.target()] : 0;
        const bool attack = res == 0 && holder != 0 && holder != s.camp;
        auto& reply = srv.make<DseCenterCampBattleMove>(ID_DseCenterCampBattleMove);
        reply.set_res(res);
        reply.set_actiontype(attack ? 1 : 0);
        if (res == 0) {
            const std::int64_t now = battleNow(srv, s);
            if (attack) {
                s.cd = std::max<std::int64_t>(s.cd, now + store->table().battleCD);
            } else {
                s.port = req.target();
                s.cd = now + store->table().moveCD;
            }
        }
        c.send(reply);
        if (attack) fight(c, *store, req.target());
        platform::Log::writef("standin: cross-server {} to {}: {}", attack ? "attack" : "move", req.target(), res);
    });

    // Codes as the camp battle's: 1 scouting already runs, 2 not in the battle, 3 too few
    // diamonds, 4 too little morale, 5 the blood buff is still held.
    server.on(ID_DceCenterCampBattleBuy, [store](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceCenterCampBattleBuy&>(m);
        Server& srv = c.server();
        State& s = store->of(srv);
        const Tables& t = store->table();
        DseUserData* r = recordOf(srv);
        const std::int64_t now = battleNow(srv, s);
        const int price = req.type() == 1 ? t.detectCost : s.bloodBuys * t.bloodCostPlus + t.bloodCost;
        int res = 0;
        if (!running(srv, s)) res = 2;
        else if (req.type() == 1 && s.detect > now) res = 1;
        else if (req.type() == 2 && s.bloodTimes > 0) res = 5;
        else if (!r || r->cash() < price) res = 3;
        else if (req.type() == 2 && s.morale <= t.bloodCostMorale) res = 4;
        if (res == 0) {
            r->set_cash(r->cash() - price);
            if (req.type() == 1) {
                s.detect = now + t.detectTime;
            } else {
                s.bloodTimes = t.bloodTimes;
                s.bloodBuys += 1;
                s.morale -= t.bloodCostMorale;
            }
        }
        auto& reply = srv.make<DseCenterCampBattleBuy>(ID_DseCenterCampBattleBuy);
        reply.set_type(req.type());
        reply.set_res(res);
        c.send(reply);
        if (res == 0) sendRecord(c);
    });

    // Codes: the scenario's "clearcd" when set; else 2 no cool-down runs, 3 too few diamonds.
    server.on(ID_DceClearCenterCampBattleCD, [store](Connection& c, google::protobuf::Message&) {
        Server& srv = c.server();
        State& s = store->of(srv);
        const Tables& t = store->table();
        DseUserData* r = recordOf(srv);
        int res = s.clearCD;
        if (res == 0) {
            if (s.cd <= battleNow(srv, s)) res = 2;
            else if (!r || r->cash() < t.clearCDCost) res = 3;
        }
        if (res == 0) {
            r->set_cash(r->cash() - t.clearCDCost);
            s.cd = 0;
            s.morale = s.moraleLimit;
        }
        auto& reply = srv.make<DseClearCenterCampBattleCD>(ID_DseClearCenterCampBattleCD);
        reply.set_res(res);
        c.send(reply);
        if (res == 0) sendRecord(c);
    });

    server.on(ID_DceCenterCampBattleResult, [store](Connection& c, google::protobuf::Message&) {
        State& s = store->of(c.server());
        s.ended = true;
        auto& reply = c.server().make<DseCenterCampBattleResult>(ID_DseCenterCampBattleResult);
        reply.set_attacknum(s.attacks);
        reply.set_defendnum(intOf(s.result, "defendnum"));
        reply.set_killnum(intOf(s.result, "killnum"));
        reply.set_occupynum(intOf(s.result, "occupynum"));
        reply.set_rank(intOf(s.result, "rank"));
        c.send(reply);
    });
}

}  // namespace standin
