// The stand-in's arena: the player's standing, the other fleets of the ranking, challenges and the
// exchange of arena score.
//
// The scenario's optional "arena" section:
//   "arena": {"rank": 120, "score": 300, "remaincount": 5,
//             "players": [{"uid": "101", "name": "...", "rank": 1, "level": 30, "score": 900,
//                          "power": 8000, "camp": 1, "ships": ["1001", "0", "0"]}, ...],
//             "enemies": ["20000117"], "exchanged": {"2": 1}}
// Without one, five computer fleets (the arena's NPC table) hold ranks 1 to 5, five players 6 to
// 10, and the player stands at 120 with four players just above and one enemy below. A computer's
// uid is shorter than 10 characters and its "ships" are rows of the NPC table; a player's uid has
// 10 or more and its ships are rows of the ship table, as the client tells them apart. The
// player's own row shows the level and power of the player record and the first three ships of
// the line-up the ship replies keep (the stand-in's own pair without one), as play leaves them; a
// player whose fleet the scenario lets the player view ("lineup": {"others": ...}) shows that
// fleet's ships.
//
// The top ten are ranks 1 to 10; the targets the four fleets ranked closest above the player.
// An arena challenge costs one fight (none left: refused with 11); it is fought as a stage fight,
// the challenged fleet defending under its uid, name and power with the ships its row shows (a
// viewed player with the whole fleet the view shows, BattleScript.h); the player takes the place
// of a better-ranked target, the two swap, and the fresh standing follows the battle's answer. An
// exchange checks the score, the rank, the level and the count left (results 1, 2, 5 and 3) and
// puts the goods in the bag.
// The standing, the fights left, the ranks as challenges left them and the exchanges made stay
// with the player.
// A ranking of DceRankList that no family of its own answers lists these fleets, those of the
// asked camp for a camp.

#include "BattleScript.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "arena.pb.h"
#include "battle.pb.h"
#include "common.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

struct Fleet {
    std::string uid, name;
    int rank = 0, level = 0, score = 0, power = 0, camp = 1;
    std::vector<std::string> ships{"0", "0", "0"};
};

struct Good {
    int id = 0, cost = 0, buyRank = 0, limit = 0, level = 0;
    int item = 0, count = 0;  // what one unit gives
};

struct State {
    int score = 0;
    int remain = 0;
    std::vector<Fleet> fleets;  // the player's own among them
    std::vector<std::string> enemies;
    std::map<int, int> exchanged;
    std::map<int, Good> goods;
};

std::vector<Fleet> defaultFleets() {
    std::vector<Fleet> out;
    // The arena's computer admirals (rows 101 to 105 of its NPC table), each with a squadron of its own.
    const std::vector<std::string> squadrons[] = {{"5008", "5007", "5007"}, {"5003", "5002", "5001"},
                                                  {"5005", "5004", "5004"}, {"5006", "5006", "5002"},
                                                  {"5001", "5002", "0"}};
    for (int i = 1; i <= 5; ++i)
        out.push_back({std::to_string(100 + i), "Computer " + std::to_string(i), i, 35 - i, 1000 - i * 50, 9000 - i * 300, 1,
                       squadrons[i - 1]});
    const char* names[] = {"Harrow", "Quell", "Sabre", "Tamsin", "Ulric"};
    for (int i = 0; i < 5; ++i)
        out.push_back({"2000010" + std::to_string(i) + "00", names[i], 6 + i, 40, 700 - i * 20, 7000 - i * 200, 2, {"1001", "1100", "0"}});
    const char* near[] = {"Vance", "Wren", "Xara", "Yorick"};
    for (int i = 0; i < 4; ++i)
        out.push_back({"2000011" + std::to_string(i) + "00", near[i], 112 + i * 2, 28, 320 + i * 5, 4000 + i * 100, 1, {"1001", "0", "0"}});
    out.push_back({"2000013000", "Zed", 130, 27, 280, 3500, 2, {"1100", "0", "0"}});
    return out;
}

State makeState(Server& server) {
    State s;
    const nlohmann::json& j = sectionOr(server.scenario(), "arena");
    s.score = intOf(j, "score", 300);
    s.remain = intOf(j, "remaincount", 5);
    if (auto p = j.find("players"); p != j.end() && p->is_array()) {
        for (const auto& f : *p) {
            if (!f.is_object()) continue;
            Fleet fl{textOr(f, "uid"), textOr(f, "name"), intOf(f, "rank"), intOf(f, "level"), intOf(f, "score"),
                     intOf(f, "power"), intOf(f, "camp", 1)};
            if (auto sh = f.find("ships"); sh != f.end() && sh->is_array()) {
                fl.ships.clear();
                for (const auto& id : *sh) fl.ships.push_back(id.is_string() ? id.get<std::string>() : "0");
            }
            s.fleets.push_back(fl);
        }
    } else {
        s.fleets = defaultFleets();
    }
    if (auto e = j.find("enemies"); e != j.end() && e->is_array()) {
        for (const auto& u : *e)
            if (u.is_string()) s.enemies.push_back(u.get<std::string>());
    } else if (!server.scenario().raw.contains("arena")) {
        s.enemies = {"2000013000"};
    }
    if (auto x = j.find("exchanged"); x != j.end() && x->is_object())
        for (const auto& [id, n] : x->items())
            if (n.is_number_integer()) s.exchanged[Convert::intOr(id)] = n.get<int>();
    const std::string ownName = server.scenario().player.value("name", std::string("Admiral"));
    Fleet own{server.uid(), ownName, intOf(j, "rank", 120), server.scenario().player.value("level", 30), s.score, 5000, 1,
              {"1001", "1100", "0"}};
    s.fleets.push_back(own);
    using LibraryManager::intAt;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "arenaExchangeData.txt").rows) {
        Good g{intAt(f, 1), intAt(f, 5), intAt(f, 6), intAt(f, 7), intAt(f, 8), intAt(f, 3), intAt(f, 4)};
        s.goods[g.id] = g;
    }
    return s;
}

// The arena of the server, which the season award of the mail replies reads too.
struct Store {
    static State& of(Server& server) { return server.shared<State>("arena", [&server] { return makeState(server); }); }
};

// The section as play has left it, in the form makeState reads: the other fleets as "players",
// the player's own place as "rank".
nlohmann::json arenaSection(Server& server, const State& s) {
    nlohmann::json players = nlohmann::json::array(), exchanged = nlohmann::json::object();
    int rank = 120;
    for (const Fleet& f : s.fleets) {
        if (f.uid == server.uid()) {
            rank = f.rank;
            continue;
        }
        players.push_back({{"uid", f.uid},     {"name", f.name},   {"rank", f.rank}, {"level", f.level},
                           {"score", f.score}, {"power", f.power}, {"camp", f.camp}, {"ships", f.ships}});
    }
    for (const auto& [id, n] : s.exchanged) exchanged[std::to_string(id)] = n;
    return {{"rank", rank},          {"score", s.score},       {"remaincount", s.remain},
            {"players", players},    {"enemies", s.enemies},   {"exchanged", exchanged}};
}

Fleet* fleetOf(State& s, const std::string& uid) {
    for (Fleet& f : s.fleets)
        if (f.uid == uid) return &f;
    return nullptr;
}

// The first three ships of the player's line-up, by their ship table ids; none without a ship.
std::vector<std::string> lineupModels(Server& server) {
    std::vector<std::string> out;
    if (!server.ships().tactic) return out;
    TacticInfo tactic;
    server.ships().tactic(tactic);
    for (const BattleShip& s : tactic.shiplist())
        if (s.id() != "0" && out.size() < 3) out.push_back(std::to_string(s.shipid()));
    if (!out.empty()) out.resize(3, "0");
    return out;
}

// A computer fleet's uid is shorter than 10 characters, as the client tells them apart.
bool computer(const Fleet& f) { return f.uid.size() < 10; }

// The ship ids of the fleet the scenario lets the player view, or none.
std::vector<std::string> viewedModels(Server& server, const Fleet& f) {
    std::vector<std::string> out;
    if (computer(f)) return out;
    if (const std::optional<TacticInfo> viewed = viewedFleet(server.scenario(), f.uid, f.name))
        for (const BattleShip& s : viewed->shiplist()) out.push_back(s.id() == "0" ? "0" : std::to_string(s.shipid()));
    return out;
}

// The player's own row shows the level, power and line-up as they stand now, a viewed player's
// row that fleet.
void fillRecord(Server& server, RankPlayer* r, const Fleet& f) {
    const bool own = f.uid == server.uid();
    const DseUserData* record = own ? recordOf(server) : nullptr;
    r->set_uid(f.uid);
    r->set_name(f.name);
    r->set_rank(f.rank);
    r->set_level(record ? record->level() : f.level);
    r->set_score(f.score);
    r->set_power(record && record->power() > 0 ? record->power() : f.power);
    r->set_camp(f.camp);
    r->set_head(f.camp * 100 + 1);
    std::vector<std::string> ships = own ? lineupModels(server) : viewedModels(server, f);
    if (ships.empty()) ships = f.ships;
    for (const auto& id : ships) r->add_modelid(id);
}

void sendData(Connection& c, State& s) {
    DseArenaData m;
    const Fleet* own = fleetOf(s, c.server().uid());
    m.set_rank(own ? own->rank : 0);
    m.set_toprank(own ? own->rank : 0);
    m.set_score(s.score);
    m.set_remaincount(s.remain);
    for (const auto& [id, n] : s.exchanged) {
        m.add_exchangeids(id);
        m.add_exchangetimes(n);
        const auto g = s.goods.find(id);
        if (g != s.goods.end() && g->second.limit == -1 && n >= 1) m.add_exchangelist(id);
    }
    c.send(m);
}

void sendList(Connection& c, State& s) {
    DseArenaList m;
    std::vector<const Fleet*> sorted;
    for (const Fleet& f : s.fleets) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](const Fleet* a, const Fleet* b) { return a->rank < b->rank; });
    const Fleet* own = fleetOf(s, c.server().uid());
    const int ownRank = own ? own->rank : 0;
    std::vector<const Fleet*> above;
    for (const Fleet* f : sorted) {
        if (f->rank <= 10) fillRecord(c.server(), m.mutable_top10list()->add_list(), *f);
        if (f->rank < ownRank) above.push_back(f);
        for (const auto& e : s.enemies)
            if (e == f->uid) fillRecord(c.server(), m.mutable_enemylist()->add_list(), *f);
    }
    const size_t from = above.size() > 4 ? above.size() - 4 : 0;
    for (size_t i = from; i < above.size(); ++i) fillRecord(c.server(), m.mutable_target8list()->add_list(), *above[i]);
    if (own && ownRank > 10) fillRecord(c.server(), m.mutable_target8list()->add_list(), *own);
    c.send(m);
}

}  // namespace

int arenaRank(Server& server) {
    const Fleet* own = fleetOf(Store::of(server), server.uid());
    return own ? own->rank : 0;
}

void registerArenaReplies(Server& server) {
    auto store = std::make_shared<Store>();
    server.keep("arena", [store, &server] { return arenaSection(server, store->of(server)); });

    server.on<DceEnterArena>(ID_DceEnterArena, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        sendData(c, s);
        sendList(c, s);
        DseEnterArena m;
        m.set_res(1);
        c.send(m);
    });

    // Arena challenges; every other fight stays with the battle replies.
    server.onSome<DceBattleStart>(
        ID_DceBattleStart, [](Connection&, const auto& req) { return req.type() == 3; },
        [store](Connection& c, const auto& req) {
            State& s = store->of(c.server());
            Fleet* target = fleetOf(s, req.targetid());
            Fleet* own = fleetOf(s, c.server().uid());
            if (s.remain <= 0 || !target || !own || target == own) {
                DseBattleStart refused;
                refused.set_type(3);
                refused.set_targetid(req.targetid());
                refused.set_result(s.remain <= 0 ? 11 : 5);
                c.send(refused);
                return;
            }
            --s.remain;
            s.score += 10;
            own->score = s.score;
            if (target->rank < own->rank) std::swap(target->rank, own->rank);
            platform::Log::writef("standin: arena challenge of {}, now rank {}", target->uid, own->rank);
            // The defending fleet is the challenged one, by its uid and name (an arena fight pays no drops).
            DseBattleStart won = wonRecord(c, req, {});
            defendWith(c.server().scenario(), won, target->uid, target->name, target->power, target->ships);
            sendWonFight(c, won);
            sendData(c, s);
            sendList(c, s);
        });

    // A ranking of no family of its own draws on the arena's fleets, best first, with the
    // player's own place in it. It replaces every answer registered before it, so the rankings
    // of their own are registered after it.
    server.on<DceRankList>(ID_DceRankList, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        std::vector<const Fleet*> sorted;
        for (const Fleet& f : s.fleets) sorted.push_back(&f);
        std::sort(sorted.begin(), sorted.end(), [](const Fleet* a, const Fleet* b) { return a->rank < b->rank; });
        DseRankList reply;
        reply.set_type(req.type());
        reply.set_camp(req.camp());
        reply.mutable_data();
        int place = 0;
        for (const Fleet* f : sorted) {
            if (req.camp() != 0 && f->camp != req.camp()) continue;
            RankPlayer* r = reply.mutable_data()->add_list();
            fillRecord(c.server(), r, *f);
            r->set_rank(++place);
            if (f->uid == c.server().uid()) {
                reply.set_rank(place);
                reply.set_score(f->score);
            }
        }
        c.send(reply);
    });

    server.on<DceArenaExchange>(ID_DceArenaExchange, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Fleet* own = fleetOf(s, c.server().uid());
        const DseUserData* record = recordOf(c.server());
        const int level = record ? record->level() : 0;
        DseArenaExchange reply;
        reply.set_id(req.id());
        reply.set_count(req.count());
        const auto it = s.goods.find(req.id());
        // Each of the request's units costs the price and counts against the limit; a request
        // for no unit is refused as the unknown good is.
        const long long count = req.count();
        int res = 0;
        if (it == s.goods.end() || count < 1) {
            res = 7;
        } else {
            const Good& g = it->second;
            const long long taken = s.exchanged[g.id];
            if (g.limit == -1 ? own && own->rank > g.buyRank : s.score < g.cost * count) res = g.limit == -1 ? 2 : 1;
            else if (g.level > 0 && level < g.level) res = 5;
            else if ((g.limit > 0 && taken + count > g.limit) || (g.limit == -1 && taken + count > 1)) res = 3;
        }
        if (res == 0) {
            const Good& g = it->second;
            if (g.limit != -1) s.score -= static_cast<int>(g.cost * count);
            s.exchanged[g.id] += static_cast<int>(count);
            give(c.server(), g.item, static_cast<int>(g.count * count));
            sendData(c, s);
        }
        reply.set_res(res);
        platform::Log::writef("standin: arena exchange {} count {} res {}", req.id(), req.count(), res);
        c.send(reply);
        // The goods bought are in the bag.
        if (res == 0) sendBag(c);
    });
}

}  // namespace standin
