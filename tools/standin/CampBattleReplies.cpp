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
// The battle itself plays as CampBattleRun says; a boss "cd" counts from the start.

#include "CampBattleRun.h"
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

namespace Run = CampBattleRun;

// The camp battle's own: the camp score and the camp shop, the bosses, the merit ranking.
struct State {
    Run::State run;
    int campScore = 500;
    nlohmann::json bosses = nlohmann::json::array();
    nlohmann::json merit = nlohmann::json::array();
};

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* j = sectionOf(sc, "campbattle");
    s.run = Run::makeState(j, 4);
    if (!j) return s;
    s.campScore = intOf(*j, "campscore", s.campScore);
    if (auto b = j->find("bosses"); b != j->end() && b->is_array()) s.bosses = *b;
    if (auto m = j->find("merit"); m != j->end() && m->is_array()) s.merit = *m;
    return s;
}

struct Tables {
    Run::Tables run;
    std::map<int, int> shopCamp;  // camp-shop goods: price
    std::map<int, int> shopItem;
};

Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    t.run = Run::readTables({"campBattleMapData.txt", "campBattleBaseData.txt", 28});
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "shopData.txt").rows)
        if (intAt(f, 6) == 4) {
            t.shopCamp[intAt(f, 1)] = intAt(f, 7);
            if (intAt(f, 3) == 1) t.shopItem[intAt(f, 1)] = intAt(f, 4);  // the bag takes items only
        }
    return t;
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
        r.p.set_score(s.run.score);
        r.p.set_level(own->level());
        r.p.set_head(own->head());
        rows.push_back(std::move(r));
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.p.score() > b.p.score(); });
    auto& reply = server.make<DseRankList>(ID_DseRankList);
    reply.set_type(7);
    reply.set_camp(askedCamp);
    reply.set_score(s.run.score);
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

void sendData(Connection& c, Store& store) {
    Server& server = c.server();
    State& s = store.of(server);
    auto& m = server.make<DseCampBattleData>(ID_DseCampBattleData);
    Run::fillState(m, s.run);
    m.set_campbattlescore(s.campScore);
    const std::int64_t now = Run::battleNow(server, s.run);
    const std::int64_t start = Run::todayAt(server, now, s.run.startH, s.run.startM);
    for (const auto& b : s.bosses) {
        CampBossData* d = m.add_bosslist();
        d->set_id(intOf(b, "id"));
        d->set_camp(intOf(b, "camp"));
        d->set_port(intOf(b, "port"));
        d->set_cd(static_cast<std::int32_t>(start + intOf(b, "cd")));
    }
    c.send(m);
}

// The state after the timetable's doings that are due.
void answerState(Connection& c, Store& store) {
    Run::runTimetable<DseCampBattleMsg>(c, ID_DseCampBattleMsg, store.of(c.server()).run, store.table().run, 0, "camp battle");
    sendData(c, store);
}

}  // namespace

void registerCampBattleReplies(Server& server) {
    auto store = std::make_shared<Store>();

    // The server's opening follows the player record, unasked.
    server.on<DceUserData>(ID_DceUserData, [userData = server.reply(ID_DceUserData)](Connection& c, auto& req) {
        if (userData) userData(c, req);
        const DseUserData* r = recordOf(c.server());
        auto& start = c.server().make<DseStartServerActivity>(ID_DseStartServerActivity);
        StartServerData* e = start.add_startserveractivity();
        e->set_id(1);
        e->set_starttime(r ? static_cast<std::int32_t>(r->serverstarttime()) : 0);
        c.send(start);
    });

    server.on<DceEnterCampBattle>(ID_DceEnterCampBattle, [store](Connection& c, const auto&) {
        Run::State& s = store->of(c.server()).run;
        auto& reply = c.server().make<DseEnterCampBattle>(ID_DseEnterCampBattle);
        const bool in = Run::running(c.server(), s);
        if (in) Run::entered(c.server(), s);
        reply.set_res(in ? 0 : 1);
        c.send(reply);
        answerState(c, *store);
    });

    server.on<DceCampBattleData>(ID_DceCampBattleData, [store](Connection& c, const auto&) {
        store->of(c.server()).run.syncs += 1;
        answerState(c, *store);
    });

    // An attack's merit also counts as camp score.
    server.on<DceCampBattleMove>(ID_DceCampBattleMove, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const int before = s.run.score;
        Run::move<DseCampBattleMove>(c, ID_DseCampBattleMove, s.run, store->table().run, req.target(), camp(c.server()),
                                     false, 10, 1, "camp battle");
        s.campScore += s.run.score - before;
    });

    server.on<DceCampBattleBuy>(ID_DceCampBattleBuy, [store](Connection& c, const auto& req) {
        Run::buy<DseCampBattleBuy>(c, ID_DseCampBattleBuy, store->of(c.server()).run, store->table().run, req.type());
    });

    server.on<DceCampBattleResult>(ID_DceCampBattleResult, [store](Connection& c, const auto&) {
        Run::result<DseCampBattleResult>(c, ID_DseCampBattleResult, store->of(c.server()).run);
    });

    // The merit ranking is the camp battle's; every other ranking goes to the answer before it.
    server.onSome<DceRankList>(
        ID_DceRankList, [](Connection&, const auto& req) { return req.type() == 7; },
        [store](Connection& c, const auto& req) { sendMerit(c, store->of(c.server()), req.camp()); });

    // Camp-shop goods are paid in camp score; every other good goes to the shop's own answer.
    server.onSome<DceBuy>(
        ID_DceBuy, [store](Connection&, const auto& req) { return store->table().shopCamp.count(req.id()) > 0; },
        [store](Connection& c, const auto& req) {
            const Tables& t = store->table();
            const auto price = t.shopCamp.find(req.id());
            State& s = store->of(c.server());
            const int res = s.campScore < price->second * std::max(1, req.count()) ? 6 : 0;
            if (res == 0) {
                s.campScore -= price->second * std::max(1, req.count());
                const auto item = t.shopItem.find(req.id());
                if (item != t.shopItem.end()) give(c.server(), item->second, req.count());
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
