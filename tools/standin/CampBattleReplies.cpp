// The stand-in's camp battle: today's window and the map's holders from the scenario's
// "campbattle" section, moves and attacks checked against the port table as a game server would,
// fights of the player's attacks, scouting and blood-buff purchases paid in diamonds, camp-shop
// purchases paid in camp score, a timetable of the other camps' doings, and the end result.
//   "campbattle": {"start": [20, 0], "end": [20, 30], "port": 4, "morale": 100, "moralelimit": 100,
//                  "score": 0, "campscore": 500, "cd": 0, "buffs": [[1, 10, 1], [2, 5, 1]],
//                  "camps": [{"camp": 1, "resource": 1200, "ports": [1, 4, 5]}, ...],
//                  "players": {"4": 12}, "bosses": [{"id": 1003, "camp": 2, "port": 31, "cd": 600}],
//                  "timetable": [{"at": 20, "port": 7, "camp": 2},
//                                {"at": 40, "notice": ["Hale Everett", "Gull Point", "70", "3", "0"]},
//                                {"at": 50, "broadcast": {"id": 13, "param": ["Tobin", "2", "7", "9"]}}],
//                  "result": {"defendnum": 1, "killnum": 1, "occupynum": 1, "rank": 3},
//                  "merit": [{"name": "Hale Everett", "camp": 1, "score": 900, "level": 40, "head": 103,
//                             "power": 52000, "guild": "Tide", "militaryrank": 3}, ...]}
// The merit ranking (rank list 7) of a camp ranks its "merit" fleets with the player's own merit
// ("score"), best first; without a "merit" list, four fleets of each camp.
// Battle time: with the scenario's fixed clock it moves on 10 s with every state request (the
// client asks every 10 s); with the machine's clock it is that clock. Timetable times count from
// the player's first entry into the running battle, so a scenario plays the same at any time of
// the window; a boss "cd" counts from the start.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "battle.pb.h"
#include "campbattle.pb.h"
#include "common.pb.h"
#include "player.pb.h"
#include "shop.pb.h"
#include "social.pb.h"
#include "welfare.pb.h"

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
    int moveCD = 10, battleCD = 30, deadCD = 60, detectTime = 120, detectCost = 20, bloodTimes = 3, bloodCost = 30,
        bloodCostPlus = 10, bloodCostMorale = 20;
    std::map<int, int> shopCamp;  // camp-shop goods: price
    std::map<int, int> shopItem;
};

Tables readTables() {
    using LibraryManager::intAt;
    using LibraryManager::listAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "campBattleMapData.txt").rows) {
        Port p;
        p.type = intAt(f, 4);
        for (const std::string& n : listAt(f, 10)) p.near.insert(std::atoi(n.c_str()));
        t.ports[intAt(f, 1)] = p;
    }
    for (const auto& f : LibraryManager::parse(folder, "campBattleBaseData.txt").rows) {
        if (intAt(f, 1) != 1) continue;
        t.battleCD = intAt(f, 8);
        t.moveCD = intAt(f, 9);
        t.deadCD = intAt(f, 10);
        t.detectTime = intAt(f, 28);
        t.detectCost = intAt(f, 29);
        t.bloodTimes = intAt(f, 30);
        t.bloodCost = intAt(f, 31);
        t.bloodCostPlus = intAt(f, 32);
        t.bloodCostMorale = intAt(f, 33);
    }
    for (const auto& f : LibraryManager::parse(folder, "shopData.txt").rows)
        if (intAt(f, 6) == 4) {
            t.shopCamp[intAt(f, 1)] = intAt(f, 7);
            if (intAt(f, 3) == 1) t.shopItem[intAt(f, 1)] = intAt(f, 4);  // the bag takes items only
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
    int port = 4, morale = 100, moraleLimit = 100, score = 0, campScore = 500;
    std::int64_t cd = 0, detect = 0;
    int bloodTimes = 0, bloodBuys = 0, attacks = 0, streak = 0;
    std::vector<std::array<int, 3>> buffs;
    std::map<int, int> holder;     // port: camp
    std::map<int, int> resource;   // camp: resource
    std::map<int, int> players;    // port: fleets
    nlohmann::json bosses = nlohmann::json::array();
    std::vector<Event> timetable;
    nlohmann::json result = nlohmann::json::object();
    nlohmann::json merit = nlohmann::json::array();
    int syncs = 0;
    bool ended = false;
    std::optional<std::int64_t> entered;  // the first entry into the running battle
};

State makeState(const Scenario& sc) {
    State s;
    const auto it = sc.raw.find("campbattle");
    if (it == sc.raw.end() || !it->is_object()) return s;
    const nlohmann::json& j = *it;
    auto hm = [&](const char* key, int& h, int& m) {
        if (auto v = j.find(key); v != j.end() && v->is_array() && v->size() == 2) {
            h = (*v)[0].get<int>();
            m = (*v)[1].get<int>();
        }
    };
    hm("start", s.startH, s.startM);
    hm("end", s.endH, s.endM);
    s.port = intOf(j, "port", s.port);
    s.morale = intOf(j, "morale", s.morale);
    s.moraleLimit = intOf(j, "moralelimit", s.moraleLimit);
    s.score = intOf(j, "score", 0);
    s.campScore = intOf(j, "campscore", s.campScore);
    if (auto b = j.find("buffs"); b != j.end() && b->is_array())
        for (const auto& e : *b)
            if (e.is_array() && e.size() == 3) s.buffs.push_back({e[0].get<int>(), e[1].get<int>(), e[2].get<int>()});
    if (auto c = j.find("camps"); c != j.end() && c->is_array())
        for (const auto& camp : *c) {
            const int id = intOf(camp, "camp");
            s.resource[id] = intOf(camp, "resource");
            if (auto p = camp.find("ports"); p != camp.end() && p->is_array())
                for (const auto& port : *p) s.holder[port.get<int>()] = id;
        }
    if (auto p = j.find("players"); p != j.end() && p->is_object())
        for (const auto& [port, n] : p->items()) s.players[std::atoi(port.c_str())] = n.get<int>();
    if (auto b = j.find("bosses"); b != j.end() && b->is_array()) s.bosses = *b;
    if (auto t = j.find("timetable"); t != j.end() && t->is_array())
        for (const auto& e : *t) s.timetable.push_back({intOf(e, "at"), e});
    if (auto r = j.find("result"); r != j.end() && r->is_object()) s.result = *r;
    if (auto m = j.find("merit"); m != j.end() && m->is_array()) s.merit = *m;
    return s;
}

nlohmann::json defaultMerit() {
    nlohmann::json out = nlohmann::json::array();
    const char* names[] = {"Hale Everett", "Tobin Marsh", "Iris Vane", "Corin Hale"};
    for (int camp = 1; camp <= 3; ++camp)
        for (int i = 0; i < 4; ++i)
            out.push_back({{"name", std::string(names[i]) + " " + std::to_string(camp)},
                           {"camp", camp},
                           {"score", 1200 - 250 * i},
                           {"level", 45 - 3 * i},
                           {"head", camp * 100 + i + 1},
                           {"power", 60000 - 5000 * i},
                           {"guild", i % 2 ? "" : "Tide"},
                           {"militaryrank", 4 - i}});
    return out;
}

// The merit ranking of one camp, the player's own fleet in it.
void sendMerit(Connection& c, const State& s, int askedCamp) {
    Server& server = c.server();
    const DseUserData* own = recordOf(server);
    struct Row {
        RankPlayer p;
        bool own = false;
    };
    std::vector<Row> rows;
    const nlohmann::json list = s.merit.empty() ? defaultMerit() : s.merit;
    for (const auto& e : list) {
        if (intOf(e, "camp", 1) != askedCamp) continue;
        Row r;
        r.p.set_name(textOr(e, "name"));
        r.p.set_camp(askedCamp);
        r.p.set_score(intOf(e, "score"));
        r.p.set_level(intOf(e, "level", 1));
        r.p.set_head(intOf(e, "head"));
        r.p.set_power(intOf(e, "power"));
        r.p.set_guildname(textOr(e, "guild"));
        r.p.set_militaryrank(intOf(e, "militaryrank"));
        rows.push_back(std::move(r));
    }
    if (own && own->camp() == askedCamp) {
        Row r;
        r.own = true;
        r.p.set_uid(server.uid());
        r.p.set_name(own->name());
        r.p.set_camp(askedCamp);
        r.p.set_score(s.score);
        r.p.set_level(own->level());
        r.p.set_head(own->head());
        rows.push_back(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.p.score() > b.p.score(); });
    auto& reply = server.make<DseRankList>(ID_DseRankList);
    reply.set_type(7);
    reply.set_camp(askedCamp);
    reply.set_score(s.score);
    reply.set_rank(0);
    reply.mutable_data();
    int place = 0;
    for (Row& r : rows) {
        r.p.set_rank(++place);
        if (r.own) reply.set_rank(place);
        *reply.mutable_data()->add_list() = r.p;
    }
    c.send(reply);
}

struct Store : LazyState<State, makeState>, LazyTables<Tables, readTables> {};

int camp(Server& server) {
    const DseUserData* r = recordOf(server);
    return r ? r->camp() : 1;
}

// The battle's clock and today's instants in the server's zone.
std::int64_t battleNow(Server& server, const State& s) {
    return server.now() + (server.scenario().time != 0 ? 10LL * s.syncs : 0);
}
std::int64_t todayAt(Server& server, std::int64_t now, int h, int m) {
    const std::int64_t wall = now + server.scenario().zone * 3600LL;
    const std::int64_t midnight = now - ((wall % 86400) + 86400) % 86400;
    return midnight + h * 3600LL + m * 60LL;
}
std::int64_t startOf(Server& server, const State& s, std::int64_t now) { return todayAt(server, now, s.startH, s.startM); }
std::int64_t endOf(Server& server, const State& s, std::int64_t now) { return todayAt(server, now, s.endH, s.endM); }
bool running(Server& server, const State& s) {
    const std::int64_t now = battleNow(server, s);
    return !s.ended && now >= startOf(server, s, now) && now < endOf(server, s, now);
}
// As the settings tables write it: "|20|00".
std::string timeText(int h, int m) { return fmt::format("|{:02}|{:02}", h, m); }

void sendData(Connection& c, Store& store) {
    Server& server = c.server();
    State& s = store.of(server);
    const std::int64_t now = battleNow(server, s);
    const std::int64_t start = startOf(server, s, now);
    auto& m = server.make<DseCampBattleData>(ID_DseCampBattleData);
    m.set_morale(s.morale);
    m.set_moralelimit(s.moraleLimit);
    m.set_score(s.score);
    m.set_campbattlescore(s.campScore);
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
        d->set_positive(b[2]);
    }
    m.set_starttime(timeText(s.startH, s.startM));
    m.set_endtime(timeText(s.endH, s.endM));
    m.set_rewardtime(timeText(s.endH, s.endM));
    for (const auto& b : s.bosses) {
        CampBossData* d = m.add_bosslist();
        d->set_id(intOf(b, "id"));
        d->set_camp(intOf(b, "camp"));
        d->set_port(intOf(b, "port"));
        d->set_cd(static_cast<std::int32_t>(start + intOf(b, "cd")));
    }
    m.set_detecttime(static_cast<std::int32_t>(s.detect));
    m.set_bloodtimes(s.bloodTimes);
    m.set_bloodbuytimes(s.bloodBuys);
    c.send(m);
}

// The other camps' doings that are due by the battle's clock.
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
            platform::Log::writef("standin: camp battle port {} now held by {}", port, to);
        }
        if (auto n = j.find("notice"); n != j.end() && n->is_array()) {
            auto& msg = server.make<DseCampBattleMsg>(ID_DseCampBattleMsg);
            msg.set_id(1);
            for (const auto& p : *n) msg.add_param(p.get<std::string>());
            if (msg.param_size() >= 3) {
                const int morale = std::atoi(msg.param(2).c_str());
                s.morale = std::max(0, morale);
                if (morale <= 0) {
                    s.cd = now + store.table().deadCD;
                    s.bloodTimes = 0;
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

// Codes: 1 not next to the fleet's port, 2 a camp centre, 3 cooling down, 4 not in the battle,
// 5 the fleet is destroyed.
int checkMove(Server& server, Store& store, int target) {
    State& s = store.of(server);
    const Tables& t = store.table();
    if (!running(server, s)) return 4;
    if (s.morale <= 0) return 5;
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
    s.campScore += merit;
    s.holder[target] = camp(server);
    const DseUserData* r = recordOf(server);
    auto& b = server.make<DseBattleStart>(ID_DseBattleStart);
    b.set_type(10);
    b.set_result(0);
    b.set_targetid("20003000001");
    b.set_star(3);
    b.set_militaryhonour(12);
    TacticInfo* atk = b.mutable_atktac();
    atk->set_name(r ? r->name() : "");
    atk->set_camp(camp(server));
    atk->set_head(r ? r->head() : 1);
    TacticInfo* def = b.mutable_deftac();
    def->set_name("Hale Everett");
    def->set_camp(defender);
    def->set_head(1);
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

void registerCampBattleReplies(Server& server) {
    auto store = std::make_shared<Store>();

    // The server's opening follows the player record, unasked.
    Server::Reply userData = server.reply(ID_DceUserData);
    server.on(ID_DceUserData, [userData](Connection& c, google::protobuf::Message& m) {
        if (userData) userData(c, m);
        const DseUserData* r = recordOf(c.server());
        auto& start = c.server().make<DseStartServerActivity>(ID_DseStartServerActivity);
        StartServerData* e = start.add_startserveractivity();
        e->set_id(1);
        e->set_starttime(r ? static_cast<std::int32_t>(r->serverstarttime()) : 0);
        c.send(start);
    });

    server.on(ID_DceEnterCampBattle, [store](Connection& c, google::protobuf::Message&) {
        State& s = store->of(c.server());
        auto& reply = c.server().make<DseEnterCampBattle>(ID_DseEnterCampBattle);
        const bool in = running(c.server(), s);
        if (in && !s.entered) s.entered = battleNow(c.server(), s);
        reply.set_res(in ? 0 : 1);
        c.send(reply);
        runTimetable(c, *store);
        sendData(c, *store);
    });

    server.on(ID_DceCampBattleData, [store](Connection& c, google::protobuf::Message&) {
        store->of(c.server()).syncs += 1;
        runTimetable(c, *store);
        sendData(c, *store);
    });

    server.on(ID_DceCampBattleMove, [store](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceCampBattleMove&>(m);
        Server& srv = c.server();
        State& s = store->of(srv);
        const int res = checkMove(srv, *store, req.target());
        const int holder = s.holder.count(req.target()) ? s.holder[req.target()] : 0;
        const bool attack = res == 0 && holder != 0 && holder != camp(srv);
        auto& reply = srv.make<DseCampBattleMove>(ID_DseCampBattleMove);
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
        platform::Log::writef("standin: camp battle {} to {}: {}", attack ? "attack" : "move", req.target(), res);
    });

    // Codes: 1 scouting already runs, 2 not in the battle, 3 too few diamonds, 4 too little
    // morale, 5 the blood buff is still held.
    server.on(ID_DceCampBattleBuy, [store](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceCampBattleBuy&>(m);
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
        auto& reply = srv.make<DseCampBattleBuy>(ID_DseCampBattleBuy);
        reply.set_type(req.type());
        reply.set_res(res);
        c.send(reply);
        if (res == 0) sendRecord(c);
    });

    server.on(ID_DceCampBattleResult, [store](Connection& c, google::protobuf::Message&) {
        State& s = store->of(c.server());
        s.ended = true;
        auto& reply = c.server().make<DseCampBattleResult>(ID_DseCampBattleResult);
        reply.set_attacknum(s.attacks);
        reply.set_defendnum(intOf(s.result, "defendnum"));
        reply.set_killnum(intOf(s.result, "killnum"));
        reply.set_occupynum(intOf(s.result, "occupynum"));
        reply.set_rank(intOf(s.result, "rank"));
        c.send(reply);
    });

    // The merit ranking is the camp battle's; every other ranking goes to the answer before it.
    Server::Reply ranks = server.reply(ID_DceRankList);
    server.on(ID_DceRankList, [store, ranks](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceRankList&>(m);
        if (req.type() != 7) {
            if (ranks) ranks(c, m);
            return;
        }
        sendMerit(c, store->of(c.server()), req.camp());
    });

    // Camp-shop goods are paid in camp score; every other good goes to the shop's own answer.
    Server::Reply buy = server.reply(ID_DceBuy);
    server.on(ID_DceBuy, [store, buy](Connection& c, google::protobuf::Message& m) {
        const auto& req = dynamic_cast<const DceBuy&>(m);
        const Tables& t = store->table();
        auto price = t.shopCamp.find(req.id());
        if (price == t.shopCamp.end()) {
            if (buy) buy(c, m);
            return;
        }
        State& s = store->of(c.server());
        const int res = s.campScore < price->second * std::max(1, req.count()) ? 6 : 0;
        if (res == 0) {
            s.campScore -= price->second * std::max(1, req.count());
            const auto item = t.shopItem.find(req.id());
            if (const auto& give = c.server().account().give; give && item != t.shopItem.end()) give(item->second, req.count());
        }
        auto& reply = c.server().make<DseBuy>(ID_DseBuy);
        reply.set_id(req.id());
        reply.set_count(req.count());
        reply.set_res(res);
        c.send(reply);
        if (res == 0) sendData(c, *store);
    });
}

}  // namespace standin
