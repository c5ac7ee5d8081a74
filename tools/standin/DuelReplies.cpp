// The stand-in's cross-server duel: the player's record, three opponents, the enemies, the
// ranking and the champions of each grade, with sign-up, challenges, revenges, refreshes,
// worship and attempt purchases.
//
// The scenario's optional "duel" section:
//   "duel": {"state": 2, "sign": true, "challengetime": 10, "score": 100, "rank": 50, "grade": 1,
//            "round": 3, "buytime": 2, "worship": true, "refreshtime": 0,
//            "champions": 3, "ranks": 10, "hall": 3, "hallOwn": [1, 2],
//            "names": {"opponents": ["..."], "enemies": ["..."], "ranking": ["..."], "champions": ["..."]},
//            "enemies": ["31001", "31002"]}
// Without one the duel is in its fighting phase (2) with the values above. "champions" is the
// number of last champions, "ranks" the length of the ranking, "hall" the length of each grade's
// hall of honour, and "hallOwn" the places (in sent order, from 1) of the hall held by the
// player. The opponents, enemies and ranking are fleets of other servers; "names" names them in
// turn (each set of opponents takes the next three names, the enemies theirs by their place in
// "enemies", the ranking and the champions theirs by place; a list that runs out starts again),
// else they are "Rival" and "Raider" with their uid, "Ranked" with their place and three
// champions' names. A challenge costs
// one attempt (none left: refused with 3) and a point of the player's stamina (none left: refused
// with 2, before the attempts), and is won for 10 points; a revenge costs the same, and a won one
// removes the enemy. Both fights come with the two fleets and a short scripted battle, and the
// record with the stamina left follows them. Sign-up succeeds once (then 1); worship once
// (then 1), paid and granted as its gear's row of "GlobalArenaWorship.txt" says (gold or
// diamonds; 2 when they fall short); a purchase adds one attempt for 10 diamonds while purchases
// are left (then 2; too few diamonds 1), and the record follows it.

#include "BattleScript.h"
#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "arena.pb.h"
#include "battle.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

namespace {

struct State {
    int state = 2, challengetime = 10, score = 100, rank = 50, grade = 1, round = 3, buytime = 2, refreshtime = 0;
    bool sign = true, worship = true;
    int champions = 3, ranks = 10, hall = 3;
    std::vector<int> hallOwn;
    int refreshes = 0;  // each refresh brings a new set of opponents
    std::vector<std::string> enemies{"31001", "31002"};
    // The scenario's names of the other servers' players, by list; empty: the stand-in's own.
    std::map<std::string, std::vector<std::string>> names;
    std::map<std::string, std::string> enemyNames;  // by uid, as the list first named them
};

// The n-th name (from 0) of a list of the scenario's, going round; `fallback` without one.
std::string nameOf(const State& s, const char* list, std::size_t n, const std::string& fallback) {
    const auto it = s.names.find(list);
    if (it == s.names.end() || it->second.empty()) return fallback;
    return it->second[n % it->second.size()];
}

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* sec = sectionOf(sc, "duel");
    if (!sec) return s;
    const nlohmann::json& j = *sec;
    s.state = intOf(j, "state", s.state);
    s.sign = boolOf(j, "sign", s.sign);
    s.challengetime = intOf(j, "challengetime", s.challengetime);
    s.score = intOf(j, "score", s.score);
    s.rank = intOf(j, "rank", s.rank);
    s.grade = intOf(j, "grade", s.grade);
    s.round = intOf(j, "round", s.round);
    s.buytime = intOf(j, "buytime", s.buytime);
    s.worship = boolOf(j, "worship", s.worship);
    s.refreshtime = intOf(j, "refreshtime", s.refreshtime);
    s.champions = intOf(j, "champions", s.champions);
    s.ranks = intOf(j, "ranks", s.ranks);
    s.hall = intOf(j, "hall", s.hall);
    if (auto own = j.find("hallOwn"); own != j.end() && own->is_array())
        for (const auto& v : *own)
            if (v.is_number_integer()) s.hallOwn.push_back(v.get<int>());
    if (auto e = j.find("enemies"); e != j.end() && e->is_array()) {
        s.enemies.clear();
        for (const auto& v : *e)
            if (v.is_string()) s.enemies.push_back(v.get<std::string>());
    }
    if (auto n = j.find("names"); n != j.end() && n->is_object())
        for (const auto& [list, names] : n->items())
            if (names.is_array())
                for (const auto& v : names)
                    if (v.is_string()) s.names[list].push_back(v.get<std::string>());
    for (std::size_t i = 0; i < s.enemies.size(); ++i)
        s.enemyNames[s.enemies[i]] = nameOf(s, "enemies", i, "Raider " + s.enemies[i]);
    return s;
}

struct Gear {
    int costType = 0, cost = 0, prestige = 0, item = 0, count = 0;
};

// The worship gears by the key a request names them with, the row's count column.
std::map<int, Gear> readGears() {
    using LibraryManager::intAt;
    std::map<int, Gear> out;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "GlobalArenaWorship.txt").rows)
        out[intAt(f, 7)] = {intAt(f, 3), intAt(f, 4), intAt(f, 5), intAt(f, 6), intAt(f, 7)};
    return out;
}

// Takes the price in the row's cost kind (1 gold, 3 diamonds); false when it falls short.
bool payGear(DseUserData* record, const Gear& g) {
    return g.costType == 1 ? payGold(record, g.cost) : payDiamonds(record, g.cost);
}

struct Store : LazyState<State, makeState>, LazyTables<std::map<int, Gear>, readGears> {};

// A duel player of another server; uids of the n-th set of opponents are "3" + set + place.
void fill(ChallengeChampionData* d, const std::string& uid, const std::string& name, int level, int region, int score) {
    d->set_uid(uid);
    d->set_name(name);
    d->set_level(level);
    d->set_region(region);
    d->set_head(101);
    d->set_score(score);
    d->set_camp(1 + static_cast<int>(uid.back() - '0') % 3);
}
void opponents(const State& s, ChallengeChampionList* out) {
    for (int i = 1; i <= 3; ++i) {
        const std::string uid = "3" + std::to_string(s.refreshes + 1) + "00" + std::to_string(i);
        const std::size_t n = static_cast<std::size_t>(s.refreshes) * 3 + static_cast<std::size_t>(i - 1);
        fill(out->add_list(), uid, nameOf(s, "opponents", n, "Rival " + uid), 70 + i, 2 + i, s.score + 20 * i);
    }
}
// The opponent a fight names: the one of the set shown with that uid.
std::string opponentName(const State& s, const std::string& uid) {
    ChallengeChampionList shown;
    opponents(s, &shown);
    for (const auto& d : shown.list())
        if (d.uid() == uid) return d.name();
    return "Rival " + uid;
}
// The champions of a grade (of the hall of honour, or the ranking's first three for grade 0).
void champions(const State& s, int grade, ChallengeChampionList* out, int count = 3) {
    const char* names[] = {"Aldous", "Brigid", "Corwin"};
    for (int i = 0; i < count; ++i) {
        const std::string name = nameOf(s, "champions", static_cast<std::size_t>(i), names[i % 3]);
        fill(out->add_list(), "4" + std::to_string(grade) + (i < 9 ? "00" : "0") + std::to_string(i + 1),
             grade == 0 ? nameOf(s, "ranking", static_cast<std::size_t>(i), name) : name, 65 + grade * 8 + i % 3, 7 + i,
             3000 - i * 400);
    }
}

// The two fleets of a fight and one round in which the player's flagship hits.
template <class Reply>
void battle(Server& server, Reply& m, const std::string& enemyUid, const std::string& enemyName) {
    TacticInfo* self = m.mutable_selftac();
    self->set_uid(server.uid());
    self->set_name(playerRecord(server).name());
    self->set_captionid("d1");
    *self->add_shiplist() = battleShip("d1", 1001, 1200, 20);
    *self->add_shiplist() = battleShip("d2", 1100, 900, 20);
    TacticInfo* enemy = m.mutable_enemytac();
    enemy->set_uid(enemyUid);
    enemy->set_name(enemyName);
    enemy->set_captionid("r1");
    *enemy->add_shiplist() = battleShip("r1", 1003, 1000, 20);
    flagshipHitRound(*m.mutable_info());
}

void sendData(Connection& c, State& s) {
    DseChallengeDataRequest m;
    m.set_state(s.state);
    m.set_sign(s.sign);
    m.set_challengetime(s.challengetime);
    m.set_score(s.score);
    m.set_rank(s.rank);
    m.set_grade(s.grade);
    m.set_refreshtime(s.refreshtime);
    champions(s, s.grade, m.mutable_champion(), s.champions);
    ChallengeChampionList list;
    opponents(s, &list);
    for (const auto& d : list.list()) *m.add_list() = d;
    m.set_round(s.round);
    m.set_buytime(s.buytime);
    m.set_worship(s.worship);
    c.send(m);
}

constexpr int kFightStamina = 1;
constexpr int kAttemptPrice = 10;  // diamonds, as the purchase popup names it

// 2 without the stamina, 3 without an attempt; 0: both are there, and the stamina is taken.
int payFight(Server& server, State& s) {
    if (playerRecord(server).electric() < kFightStamina) return 2;
    if (s.challengetime <= 0) return 3;
    spendRefilling(server, Refilling::Electric, kFightStamina);
    --s.challengetime;
    return 0;
}

std::string enemyName(const State& s, const std::string& uid) {
    const auto it = s.enemyNames.find(uid);
    return it != s.enemyNames.end() ? it->second : "Raider " + uid;
}

void enemyList(const State& s, ChallengeEnemyList* out, std::int64_t now) {
    int age = 0;
    for (const auto& uid : s.enemies) {
        ChallengeEnemyData* e = out->add_list();
        e->set_uid(uid);
        e->set_name(enemyName(s, uid));
        e->set_level(72);
        e->set_region(5);
        e->set_head(101);
        e->set_camp(2);
        e->set_time(static_cast<std::int32_t>(now - 600 * ++age));
        for (int ship : {1001, 1100, 0, 1003}) e->add_shiplist(ship);
    }
}

}  // namespace

void registerDuelReplies(Server& server) {
    auto store = std::make_shared<Store>();

    server.on<DceChallengeDataRequest>(ID_DceChallengeDataRequest, [store](Connection& c, const auto&) {
        sendData(c, store->of(c.server()));
    });

    server.on<DceChallengeEnemyData>(ID_DceChallengeEnemyData, [store](Connection& c, const auto&) {
        DseChallengeEnemyData m;
        ChallengeEnemyList list;
        enemyList(store->of(c.server()), &list, c.server().now());
        for (const auto& e : list.list()) *m.add_list() = e;
        c.send(m);
    });

    server.on<DceChallengeRank>(ID_DceChallengeRank, [store](Connection& c, const auto&) {
        const State& s = store->of(c.server());
        DseChallengeRank m;
        champions(s, 0, m.mutable_list(), std::min(3, s.ranks));
        for (int i = 4; i <= s.ranks; ++i)
            fill(m.mutable_list()->add_list(), "5000" + std::to_string(i),
                 nameOf(s, "ranking", static_cast<std::size_t>(i - 1), "Ranked " + std::to_string(i)), 70, 3, 2000 - i * 100);
        c.send(m);
    });

    server.on<DceChallengeSignUp>(ID_DceChallengeSignUp, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        DseChallengeSignUp m;
        m.set_result(s.sign ? 1 : 0);
        s.sign = true;
        m.set_challengetime(s.challengetime);
        c.send(m);
    });

    server.on<DceChallengeAction>(ID_DceChallengeAction, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        DseChallengeAction m;
        m.set_enemyuid(req.enemyuid());
        if (const int refused = payFight(c.server(), s)) {
            m.set_result(refused);
        } else {
            const std::string foe = opponentName(s, req.enemyuid());
            s.score += 10;
            s.rank = s.rank > 1 ? s.rank - 1 : 1;
            ++s.refreshes;
            m.set_result(0);
            m.set_addscore(10);
            m.set_score(s.score);
            m.set_rank(s.rank);
            m.set_challengetime(s.challengetime);
            m.set_electric(playerRecord(c.server()).electric());
            opponents(s, m.mutable_data());
            battle(c.server(), m, req.enemyuid(), foe);
        }
        platform::Log::writef("standin: duel challenge of {} result {}", req.enemyuid(), m.result());
        c.send(m);
        if (m.result() == 0) sendPlayerRecord(c);
    });

    server.on<DceChallengeRevenge>(ID_DceChallengeRevenge, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        DseChallengeRevenge m;
        m.set_enemyuid(req.uid());
        const int refused = payFight(c.server(), s);
        if (refused) {
            m.set_result(refused);
        } else {
            // The first enemy of the list is beaten, any other wins its defence.
            const bool won = !s.enemies.empty() && s.enemies.front() == req.uid();
            if (won) {
                s.enemies.erase(s.enemies.begin());
                s.score += 10;
                m.set_addscore(10);
            }
            m.set_result(won ? 0 : 1);
            m.set_score(s.score);
            m.set_rank(s.rank);
            m.set_electric(playerRecord(c.server()).electric());
            enemyList(s, m.mutable_list(), c.server().now());
            battle(c.server(), m, req.uid(), enemyName(s, req.uid()));
        }
        c.send(m);
        if (!refused) sendPlayerRecord(c);
    });

    server.on<DceChallengeRefresh>(ID_DceChallengeRefresh, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        DseChallengeRefresh m;
        if (s.refreshtime != 0 && c.server().now() - s.refreshtime <= 600) {
            m.set_result(1);
        } else {
            ++s.refreshes;
            s.refreshtime = static_cast<int>(c.server().now());
            m.set_result(0);
            m.set_time(s.refreshtime);
            opponents(s, m.mutable_list());
        }
        c.send(m);
    });

    server.on<DceChallengeRefreshCharge>(ID_DceChallengeRefreshCharge, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        ++s.refreshes;
        DseChallengeRefreshCharge m;
        m.set_result(0);
        opponents(s, m.mutable_list());
        c.send(m);
    });

    server.on<DceChallengeChampion>(ID_DceChallengeChampion, [store](Connection& c, const auto& req) {
        const State& s = store->of(c.server());
        DseChallengeChampion m;
        m.set_grade(req.grade());
        champions(s, req.grade(), m.mutable_list(), s.hall);
        for (int place : s.hallOwn)
            if (place >= 1 && place <= m.list().list_size()) {
                ChallengeChampionData* d = m.mutable_list()->mutable_list(place - 1);
                d->set_uid(c.server().uid());
                d->set_name(playerRecord(c.server()).name());
            }
        c.send(m);
    });

    server.on<DceChallengeWorship>(ID_DceChallengeWorship, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const auto& gears = store->table();
        const auto gear = gears.find(req.gear());
        DseUserData* record = recordOf(c.server());
        DseChallengeWorship m;
        if (!s.worship) {
            m.set_result(1);
        } else if (gear == gears.end() || !payGear(record, gear->second)) {
            m.set_result(2);
        } else {
            s.worship = false;
            record->set_prestige(record->prestige() + gear->second.prestige);
            give(c.server(), gear->second.item, gear->second.count);
            m.set_result(0);
        }
        m.set_worship(s.worship);
        c.send(m);
        if (m.result() == 0) sendAccount(c, true);
    });

    server.on<DceChallengeBuy>(ID_DceChallengeBuy, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        DseChallengeBuy m;
        if (s.buytime <= 0) {
            m.set_result(2);
        } else if (!payDiamonds(recordOf(c.server()), kAttemptPrice)) {
            m.set_result(1);
        } else {
            --s.buytime;
            ++s.challengetime;
            m.set_result(0);
        }
        m.set_challengetime(s.challengetime);
        c.send(m);
        if (m.result() == 0) sendPlayerRecord(c);
    });
}

}  // namespace standin
