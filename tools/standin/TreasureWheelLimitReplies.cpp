// The stand-in's answers to the treasure hunt, the chest-points exchange, the login card flip, the
// lucky wheel and the limited-time ship and captain draws, with the type 5, 6 and 9 rankings. The
// state comes from the scenario's "luckydraws" section:
//   "luckydraws": {"seed": 7,
//     "tanbao": {"freeUsed": 0, "total": 12, "ranks": [["Mira", 1, 120]]},
//     "chest": {"points": 900, "times": {"2": 1}},
//     "cards": {"today": 3, "nums": [4, -1, -1, -1, -1, -1, -1, -1], "turned": false, "claimed": false},
//     "wheel": {"recharge": 600, "spun": [3]},
//     "limitship": {"total": 0, "free": 0, "lastfree": 0, "papers": [6], "pieces": [103],
//                   "ranks": [["Mira", 1, 400]]},
//     "limitcaptain": {"total": 0, "lastfree": 0, "captains": [5013], "pieces": [95013],
//                      "ranks": [["Mira", 1, 300]]}}
// Each ranking lists the scenario's "ranks" (name, place, score) with the player among them at his
// own score (hunts, or the draws' points), best first; the player's place in it is the rank the
// draws' data tells (0 while he has no score).
// Prices and pools are the events' own: the switch list's parameters (hunt prices, the hunt's pool,
// the draws' price) and the client's tables (the wheel tiers and the reward pools). Every draw
// picks from its pool with one generator seeded from "seed", so a scenario plays the same at every
// run. Diamonds are the player record's; a wheel's prize goes to the player record or the bag.
// What play changes (free draws used, points, cards turned, wheels spun, totals, the generator's
// place in its sequence, kept as "luckydraws.random") stays with the player.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/Constants.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "common.pb.h"
#include "luckydraws.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace standin {

namespace {

// The member order matters: pool() fills this by position, as type, id and count, from three
// neighbouring table columns.
struct Reward {
    int type = 0, id = 0, count = 0;
};
// One row of a scenario ranking. The score decides the order when a list is built; the stored rank
// is only carried along, so that ranksJson() can write back the triple that ranksOf() read.
struct Ranked {
    std::string name;
    int rank = 0, score = 0;
};

// Everything these handlers remember between requests. fromScenario() fills it and keepDraws()
// writes it out under the same keys, so a new field that play changes has to be added in both, or
// it is lost when the state is loaded again.
struct State {
    std::mt19937 rng{7};
    // treasure hunt
    int huntFreeUsed = 0, huntTotal = 0;
    std::vector<Ranked> huntRanks;
    // chest points
    int points = 0;
    // Exchange row id to the number of times it has been used.
    std::map<int, int> times;
    // cards
    int today = 1;
    // One card per day, day 1 at index 0. A turned card can show 0, so a day without a card is -1.
    std::array<int, 8> nums{-1, -1, -1, -1, -1, -1, -1, -1};
    // The first says that the card of the current day is turned, the second that the final prize
    // has been taken.
    bool turned = false, claimed = false;
    // wheel
    int recharge = 0;
    // Ids of the wheels already used; each pays out once.
    std::vector<int> spun;
    // limited ship and captain
    int shipTotal = 0, shipFree = 0, shipLastFree = 0;
    // The two pools a ship draw picks from, as plain ids. A draw does not remove anything from
    // them.
    std::vector<int> papers, pieces;
    std::vector<Ranked> shipRanks;
    int capTotal = 0, capLastFree = 0;
    // The first two are the pools of a captain draw. The third grows as captains are drawn and
    // decides whether a later draw reports a captain as already had.
    std::vector<int> captains, capPieces, owned;
    std::vector<Ranked> capRanks;
};

// A missing key, or one that holds no array, gives an empty list, and elements that are not
// integers are dropped.
std::vector<int> intsOf(const nlohmann::json& j, const char* key) {
    std::vector<int> out;
    auto it = j.find(key);
    if (it != j.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number_integer()) out.push_back(v.get<int>());
    return out;
}
// Rows that are not a triple starting with a string are skipped; the other two members have to be
// numbers, because they are read without a check.
std::vector<Ranked> ranksOf(const nlohmann::json& j) {
    std::vector<Ranked> out;
    auto it = j.find("ranks");
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& r : *it)
        if (r.is_array() && r.size() == 3 && r[0].is_string()) out.push_back({r[0].get<std::string>(), r[1].get<int>(), r[2].get<int>()});
    return out;
}
// Returns a reference in both cases, so lookups can be chained without null tests. The fallback
// object is static because the reference must outlive the call; a found section lives as long as
// the scenario's JSON.
const nlohmann::json& section(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

State fromScenario(const Scenario& scenario) {
    State s;
    const nlohmann::json& all = section(scenario.raw, "luckydraws");
    // Seeding comes first, so that a generator state kept from earlier play, read on the next
    // line, replaces it. The seed therefore counts only until such a state exists.
    s.rng.seed(static_cast<unsigned>(intOf(all, "seed", 7)));
    if (const std::string played = textOr(all, "random"); !played.empty()) std::istringstream(played) >> s.rng;
    const auto& hunt = section(all, "tanbao");
    s.huntFreeUsed = intOf(hunt, "freeUsed");
    s.huntTotal = intOf(hunt, "total");
    s.huntRanks = ranksOf(hunt);
    const auto& chest = section(all, "chest");
    s.points = intOf(chest, "points");
    // JSON object keys are text, so the row ids are turned back into numbers here; keepDraws()
    // does the reverse.
    for (const auto& [k, v] : section(chest, "times").items())
        if (v.is_number_integer()) s.times[std::atoi(k.c_str())] = v.get<int>();
    const auto& cards = section(all, "cards");
    s.today = intOf(cards, "today", 1);
    const auto nums = intsOf(cards, "nums");
    // Stops at the shorter of the two lists: three numbers in the scenario set days 1 to 3 and
    // leave days 4 to 8 at -1, while a ninth number is ignored.
    for (std::size_t i = 0; i < nums.size() && i < s.nums.size(); ++i) s.nums[i] = nums[i];
    s.turned = boolOf(cards, "turned");
    s.claimed = boolOf(cards, "claimed");
    const auto& wheel = section(all, "wheel");
    s.recharge = intOf(wheel, "recharge");
    s.spun = intsOf(wheel, "spun");
    const auto& ship = section(all, "limitship");
    s.shipTotal = intOf(ship, "total"), s.shipFree = intOf(ship, "free");
    s.shipLastFree = intOf(ship, "lastfree");
    s.papers = intsOf(ship, "papers"), s.pieces = intsOf(ship, "pieces");
    s.shipRanks = ranksOf(ship);
    const auto& cap = section(all, "limitcaptain");
    s.capTotal = intOf(cap, "total"), s.capLastFree = intOf(cap, "lastfree");
    s.captains = intsOf(cap, "captains"), s.capPieces = intsOf(cap, "pieces"), s.owned = intsOf(cap, "owned");
    s.capRanks = ranksOf(cap);
    return s;
}

// The single way to the state. Handlers change it through this reference and the send functions
// fetch it again by themselves, so both rely on getting the same object.
State& state(Server& server) {
    return server.shared<State>("luckydraws", [&server] { return fromScenario(server.scenario()); });
}

// Gives the [name, place, score] triples that ranksOf() accepts.
nlohmann::json ranksJson(const std::vector<Ranked>& ranks) {
    nlohmann::json out = nlohmann::json::array();
    for (const Ranked& r : ranks) out.push_back({r.name, r.rank, r.score});
    return out;
}

// The parts of the "luckydraws" section these draws read, as play has left them.
void keepDraws(Server& server) {
    // Takes a plain function pointer, so the lambdas passed below cannot capture anything; they
    // get the state as their argument. The registered callback looks the state up when it is
    // called, so it reports the values of that moment and not those at registration.
    auto keep = [&server](const char* part, nlohmann::json (*of)(const State&)) {
        server.keep(std::string("luckydraws.") + part, [&server, of] { return of(state(server)); });
    };
    keep("tanbao", [](const State& s) -> nlohmann::json {
        return {{"freeUsed", s.huntFreeUsed}, {"total", s.huntTotal}, {"ranks", ranksJson(s.huntRanks)}};
    });
    keep("chest", [](const State& s) -> nlohmann::json {
        // Starts as an explicit object so that a player without exchanges is kept as {} and not as
        // null.
        nlohmann::json times = nlohmann::json::object();
        for (const auto& [id, n] : s.times) times[std::to_string(id)] = n;
        return {{"points", s.points}, {"times", times}};
    });
    keep("cards", [](const State& s) -> nlohmann::json {
        return {{"today", s.today}, {"nums", s.nums}, {"turned", s.turned}, {"claimed", s.claimed}};
    });
    keep("wheel", [](const State& s) -> nlohmann::json { return {{"recharge", s.recharge}, {"spun", s.spun}}; });
    keep("limitship", [](const State& s) -> nlohmann::json {
        return {{"total", s.shipTotal},   {"free", s.shipFree}, {"lastfree", s.shipLastFree},
                {"papers", s.papers},     {"pieces", s.pieces}, {"ranks", ranksJson(s.shipRanks)}};
    });
    keep("limitcaptain", [](const State& s) -> nlohmann::json {
        return {{"total", s.capTotal},    {"lastfree", s.capLastFree}, {"captains", s.captains},
                {"pieces", s.capPieces}, {"owned", s.owned},          {"ranks", ranksJson(s.capRanks)}};
    });
    keep("random", [](const State& s) -> nlohmann::json {
        // The stream form of the engine holds its full internal state, so reading it back
        // continues with the very next number instead of starting the sequence over.
        std::ostringstream text;
        text << s.rng;
        return text.str();
    });
}

// The "|" fields of the switch entry of an index.
std::vector<std::string> para(const Scenario& scenario, int index) {
    std::vector<std::string> out;
    auto it = scenario.raw.find("switches");
    if (it == scenario.raw.end() || !it->is_array()) return out;
    for (const auto& e : *it) {
        // The first entry with this index decides. If it has no text parameter the result is
        // empty, even when a later entry has the same index.
        if (!e.is_object() || intOf(e, "index") != index) continue;
        auto p = e.find("para");
        if (p == e.end() || !p->is_string()) return out;
        std::string text = p->get<std::string>();
        std::size_t start = 0;
        // The text itself does not change in the loop, so this test only keeps an empty parameter
        // from producing one empty field; the loop ends at the break. Empty fields between bars
        // are kept, because callers go by position: "20||5" gives "20", "" and "5".
        while (!text.empty()) {
            const std::size_t bar = text.find('|', start);
            out.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
        return out;
    }
    return out;
}
// Fields count from 1. A position past the end gives the fallback, and so does an empty or
// non-numeric field, because from_chars leaves the value untouched when it fails. Of "12x" it
// takes the leading 12.
int field(const std::vector<std::string>& f, std::size_t n, int fallback = 0) {
    if (n == 0 || n > f.size()) return fallback;
    int v = fallback;
    std::from_chars(f[n - 1].data(), f[n - 1].data() + f[n - 1].size(), v);
    return v;
}

// Collects the rows whose second column is the pool id. The table is parsed on each call, and an
// unknown id gives an empty pool, for which pick() returns null.
std::vector<Reward> pool(int poolId) {
    std::vector<Reward> out;
    using LibraryManager::intAt;
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "ClientDropData.txt").rows)
        if (intAt(f, 2) == poolId) out.push_back({intAt(f, 3), intAt(f, 4), intAt(f, 5)});
    return out;
}

// Picks one element with equal chance. The result points into the given vector, so that vector
// must stay alive and unchanged while the pointer is in use.
template <class T>
const T* pick(std::mt19937& rng, const std::vector<T>& from) {
    // Without this test size() - 1 would wrap around for an empty pool. The generator is not
    // advanced in that case, which keeps later picks of the seeded sequence where they were.
    if (from.empty()) return nullptr;
    return &from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
}

// The ranking of the scenario's rows with the player at his score.
std::vector<RankRow> ranking(Server& server, const std::vector<Ranked>& ranks, int score) {
    std::vector<RankRow> rows;
    // Only name and score go on; the scenario's own place is left out because adding the player
    // can shift it.
    for (const Ranked& r : ranks) rows.push_back({r.name, r.score});
    return rankedWithPlayer(std::move(rows), playerRecord(server).name(), score);
}

void sendRanks(Connection& c, int type, const std::vector<Ranked>& ranks, int score) {
    const std::vector<RankRow> rows = ranking(c.server(), ranks, score);
    DseRankList m;
    m.set_type(type);
    // Makes the data part present in the message even when there are no rows.
    m.mutable_data();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RankPlayer* p = m.mutable_data()->add_list();
        p->set_name(rows[i].name);
        // The place is the position in the sorted list, counted from 1.
        p->set_rank(static_cast<int>(i) + 1);
        p->set_score(rows[i].score);
    }
    m.set_rank(ownPlace(rows));
    m.set_score(score);
    c.send(m);
}

// Reads the counters afresh, so a handler has to change them before it calls this. The same holds
// for the four senders below.
void sendHuntData(Connection& c) {
    const State& s = state(c.server());
    DseGhostShipData m;
    m.set_costfreetimes(s.huntFreeUsed);
    m.set_totalcount(s.huntTotal);
    c.send(m);
}
void sendChest(Connection& c) {
    const State& s = state(c.server());
    DseLuckBoxPointExchangeOpen m;
    m.set_ownpoint(s.points);
    for (const auto& [id, n] : s.times) {
        LuckBoxPointExchangeUnit* u = m.add_itemsinfo();
        u->set_itemid(id);
        u->set_times(n);
    }
    c.send(m);
}
void sendCards(Connection& c) {
    const State& s = state(c.server());
    DseLoginPokerOpen m;
    // Sends eight numbers in day order, with -1 for a day whose card was not turned.
    for (int n : s.nums) m.add_nums(n);
    m.set_today(s.today);
    m.set_todayhaspoker(s.turned);
    m.set_hasgetfinal(s.claimed);
    c.send(m);
}
void sendShipData(Connection& c) {
    const State& s = state(c.server());
    DseLimitShipData m;
    // Built by the same ranking() as the list in sendRanks(), so the place shown here and the one
    // in the list agree.
    m.set_rank(ownPlace(ranking(c.server(), s.shipRanks, s.shipTotal)));
    m.set_totalscore(s.shipTotal);
    m.set_freetimes(s.shipFree);
    m.set_lastfreetime(s.shipLastFree);
    c.send(m);
}
void sendCaptainData(Connection& c) {
    const State& s = state(c.server());
    DseLimitCaptainData m;
    m.set_rank(ownPlace(ranking(c.server(), s.capRanks, s.capTotal)));
    m.set_totalscore(s.capTotal);
    m.set_lastfreetime(s.capLastFree);
    m.set_res(0);
    c.send(m);
}

// The final prize of the card flip, or 0 while it is not due: it needs day 8 with its card turned
// and above zero. The cards of days 7 down to 1 are read as one number and multiplied by the card
// of day 8. With cards 4, 0, 2, 1, 5, 3, 6, 2 that is 6351204 * 2 = 12702408.
long long prize(const State& s) {
    if (s.today != 8 || !s.turned || s.nums[7] <= 0) return 0;
    std::string digits;
    for (int d = 7; d >= 1; --d) {
        // A single missed day voids the whole prize; a card showing 0 is a valid digit.
        if (s.nums[static_cast<std::size_t>(d - 1)] < 0) return 0;
        digits += std::to_string(s.nums[static_cast<std::size_t>(d - 1)]);
    }
    return std::atoll(digits.c_str()) * s.nums[7];
}

}  // namespace

void registerTreasureWheelLimitReplies(Server& server) {
    keepDraws(server);
    // In seconds of the server clock, which makes 20 hours between two free draws.
    constexpr long long kFreeInterval = 72000;
    // The filter limits this handler to three ranking types. The last branch below takes whatever
    // is left, so a type added to the filter needs a branch of its own.
    server.onSome<DceRankList>(
        ID_DceRankList,
        [](Connection&, const auto& req) { return req.type() == 5 || req.type() == 6 || req.type() == 9; },
        [](Connection& c, const auto& req) {
            const State& s = state(c.server());
            if (req.type() == 5) sendRanks(c, 5, s.huntRanks, s.huntTotal);
            else if (req.type() == 6) sendRanks(c, 6, s.shipRanks, s.shipTotal);
            else sendRanks(c, 9, s.capRanks, s.capTotal);
        });

    // Treasure hunt.
    server.on<DceGhostShipData>(ID_DceGhostShipData, [](Connection& c, const auto&) { sendHuntData(c); });
    server.on<DceGhostShip>(ID_DceGhostShip, [](Connection& c, const auto& req) {
        const int id = req.id();
        Server& server = c.server();
        State& s = state(server);
        // Of these fields, 1 is the number of free hunts, 2 the price of a single hunt, 3 the
        // price of ten and 5 the pool.
        const auto f = para(server.scenario(), 11);
        // Only a single hunt can be free. With two free hunts allowed, counts 0 and 1 pass and the
        // third hunt is paid.
        const bool free = id == 1 && s.huntFreeUsed < field(f, 1);
        // An id other than 1 means the ten-hunt. The fallback prices 20 and 180 apply when the
        // switch entry gives none.
        const int price = free ? 0 : id == 1 ? field(f, 2, 20) : field(f, 3, 180);
        DseGhostShip reply;
        reply.set_reqid(id);
        // Payment comes before any change, so a refused hunt leaves the counters and the generator
        // as they were.
        if (!payDiamonds(&playerRecord(server), price)) {
            reply.set_res(1);
            return c.send(reply);
        }
        if (free) ++s.huntFreeUsed;
        const int hunts = id == 1 ? 1 : 10;
        s.huntTotal += hunts;
        const auto rewards = pool(field(f, 5));
        reply.mutable_droplist();
        // Each hunt picks from the full pool again, so one answer can hold the same reward several
        // times.
        for (int i = 0; i < hunts; ++i)
            if (const Reward* r = pick(s.rng, rewards)) {
                DropData* d = reply.mutable_droplist()->add_droplist();
                d->set_type(r->type);
                d->set_id(r->id);
                d->set_count(r->count);
            }
        reply.set_res(0);
        // The new counters go out ahead of the result, as in the other draws here.
        sendHuntData(c);
        c.send(reply);
        // A free hunt leaves the diamonds alone, so the record needs no update then.
        if (price > 0) sendPlayerRecord(c);
    });

    // Chest points.
    server.on<DceLuckBoxPointExchangeOpen>(ID_DceLuckBoxPointExchangeOpen, [](Connection& c, const auto&) {
        sendChest(c);
    });
    server.on<DceLuckBoxPointExchange>(ID_DceLuckBoxPointExchange, [](Connection& c, const auto& req) {
        const int id = req.itemid();
        State& s = state(c.server());
        using LibraryManager::intAt;
        // A cost still at -1 after the search means the row does not exist; a negative limit means
        // the row can be exchanged without end.
        int cost = -1, limit = -1;
        for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "ChestExchange.txt").rows)
            if (intAt(f, 1) == id) cost = intAt(f, 2), limit = intAt(f, 6);
        DseLuckBoxPointExchange reply;
        reply.set_itemid(id);
        // The checks run from unknown row to used-up limit to missing points, so a row at its
        // limit answers 2 even if the points are short too. At a cost of 400 and no limit, 900
        // points pay for two exchanges and leave 100; the third answers 1.
        if (cost < 0) reply.set_sucess(3);
        else if (limit >= 0 && s.times[id] >= limit) reply.set_sucess(2);
        else if (s.points < cost) reply.set_sucess(1);
        else {
            s.points -= cost;
            ++s.times[id];
            reply.set_sucess(0);
            reply.set_num(1);
            sendChest(c);
        }
        c.send(reply);
    });

    // Login card flip.
    server.on<DceLoginPokerOpen>(ID_DceLoginPokerOpen, [](Connection& c, const auto&) { sendCards(c); });
    server.on<DceLoginPokerAction>(ID_DceLoginPokerAction, [](Connection& c, const auto&) {
        State& s = state(c.server());
        DseLoginPokerAction reply;
        // The answer goes out with its fields unset, which reads as no success. The day range also
        // guards the array index two lines below.
        if (s.turned || s.today < 1 || s.today > 8) return c.send(reply);
        const int n = std::uniform_int_distribution<int>(0, 9)(s.rng);
        s.nums[static_cast<std::size_t>(s.today - 1)] = n;
        s.turned = true;
        // Adding one lets a card of 0 still pay: the cards 0 to 9 give 10 to 100.
        const int cash = 10 * (n + 1);
        DseUserData& record = playerRecord(c.server());
        addCash(record, cash);
        reply.set_sucess(true);
        reply.set_num(n);
        reply.set_cash(cash);
        sendCards(c);
        c.send(reply);
        sendPlayerRecord(c);
    });
    server.on<DceLoginPokerFinal>(ID_DceLoginPokerFinal, [](Connection& c, const auto&) {
        State& s = state(c.server());
        DseLoginPokerFinal reply;
        // Worked out before the claimed flag is tested, so a prize that is not due and one already
        // taken get the same answer.
        const long long gold = prize(s);
        if (s.claimed || gold <= 0) {
            reply.set_sucess(1);
            return c.send(reply);
        }
        // Set before sendCards() so that the card data sent ahead of the answer already shows the
        // prize as taken.
        s.claimed = true;
        reply.set_sucess(0);
        // Fits an int: with one digit per card the largest prize is 9999999 * 9 = 89999991.
        reply.set_gold(static_cast<int>(gold));
        sendCards(c);
        c.send(reply);
    });

    // Lucky wheel.
    server.on<DceLuckyWheelActivityData>(ID_DceLuckyWheelActivityData, [](Connection& c, const auto&) {
        const State& s = state(c.server());
        DseLuckyWheelActivityData m;
        m.set_rechargecounttoday(s.recharge);
        for (int w : s.spun) m.add_lotterylist(w);
        c.send(m);
    });
    server.on<DceLuckyWheelActivity>(ID_DceLuckyWheelActivity, [](Connection& c, const auto& req) {
        const int wheel = req.type();
        State& s = state(c.server());
        using LibraryManager::intAt;
        // As with the chest rows, a threshold still at -1 after the search marks an unknown wheel.
        int threshold = -1, dropid = 0;
        for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "LuckyWheelReward.txt").rows)
            if (intAt(f, 1) == wheel) threshold = intAt(f, 2), dropid = intAt(f, 3);
        // Held in a local because the picked reward below points into it.
        const std::vector<Reward> prizes = pool(dropid);
        DseLuckyWheelActivity reply;
        // The pick is the last condition of the chain, so a refused spin does not advance the
        // generator. Code 3 is left for a wheel whose pool is empty.
        if (threshold < 0) reply.set_res(1);
        else if (std::find(s.spun.begin(), s.spun.end(), wheel) != s.spun.end()) reply.set_res(2);
        else if (s.recharge < threshold) reply.set_res(4);
        else if (const Reward* r = pick(s.rng, prizes)) {
            // Marked only once there is a prize, so an empty pool does not use the wheel up.
            s.spun.push_back(wheel);
            reply.set_res(0);
            DropData* d = reply.mutable_plist()->add_droplist();
            d->set_type(r->type);
            d->set_id(r->id);
            d->set_count(r->count);
        } else {
            reply.set_res(3);
        }
        c.send(reply);
        // The prize is the player's: the record (and the bag, for an item) follows the answer.
        if (reply.res() == 0) {
            // The first drop exists here because result 0 is set only in the branch that adds one.
            const DropData& prize = reply.plist().droplist(0);
            grantReward(c.server(), prize.type(), prize.id(), prize.count());
            sendAccount(c, prize.type() == Constants::DROP_TYPE_ITEM);
        }
    });

    // Limited-time ship draw.
    server.on<DceLimitShipData>(ID_DceLimitShipData, [](Connection& c, const auto&) { sendShipData(c); });
    server.on<DceLimitShip>(ID_DceLimitShip, [](Connection& c, const auto& req) {
        const int mode = req.mode();
        Server& server = c.server();
        State& s = state(server);
        DseLimitShip reply;
        reply.set_mode(mode);
        const long long now = server.now();
        bool paid = false;
        // Mode 1 is the free draw; another value is paid, at the price in field 4 of switch 13 or
        // at 80 without one.
        if (mode == 1) {
            // Stored free draws are used up first and leave the timer alone. Only when none is
            // left does the interval count, and taking that draw starts it again from now.
            if (s.shipFree > 0) --s.shipFree;
            else if (now - s.shipLastFree >= kFreeInterval) s.shipLastFree = static_cast<int>(now);
            else {
                reply.set_res(2);
                return c.send(reply);
            }
        } else if (!payDiamonds(&playerRecord(server), field(para(server.scenario(), 13), 4, 80))) {
            reply.set_res(4);
            return c.send(reply);
        } else {
            paid = true;
        }
        // A paid draw scores twice a free one. The sum is also the score the player is ranked by.
        const int score = mode == 1 ? 10 : 20;
        s.shipTotal += score;
        // The paper is picked before the piece. The order is part of what a seed produces, so
        // swapping the two lines would change the results of a seeded scenario.
        if (const int* p = pick(s.rng, s.papers)) reply.add_paperlist(*p);
        if (const int* p = pick(s.rng, s.pieces)) reply.add_paperpiecelist(*p);
        reply.set_score(score);
        reply.set_res(0);
        // Follows the change of the total, so the place and score sent here already count this
        // draw.
        sendShipData(c);
        c.send(reply);
        if (paid) sendPlayerRecord(c);
    });

    // Limited-time captain draw.
    server.on<DceLimitCaptainData>(ID_DceLimitCaptainData, [](Connection& c, const auto&) { sendCaptainData(c); });
    server.on<DceLimitCaptain>(ID_DceLimitCaptain, [](Connection& c, const auto& req) {
        const int mode = req.mode();
        Server& server = c.server();
        State& s = state(server);
        DseLimitCaptain reply;
        reply.set_mode(mode);
        const long long now = server.now();
        bool paid = false;
        // The level gate stands ahead of both modes, so a player under 50 neither pays nor uses up
        // the free draw.
        if (playerRecord(server).level() < 50) {
            reply.set_res(3);
            return c.send(reply);
        }
        if (mode == 1) {
            // Unlike the ship there are no stored free draws, only the interval. After a free draw
            // at 1000000 the next is refused at 1071999 and allowed at 1072000.
            if (now - s.capLastFree < kFreeInterval) {
                reply.set_res(5);
                return c.send(reply);
            }
            // Stored only after the interval check has passed; a refused request does not push the
            // next free draw back.
            s.capLastFree = static_cast<int>(now);
        } else if (!payDiamonds(&playerRecord(server), field(para(server.scenario(), 32), 4, 100))) {
            reply.set_res(1);
            return c.send(reply);
        } else {
            paid = true;
        }
        const int score = mode == 1 ? 10 : 20;
        s.capTotal += score;
        if (const int* id = pick(s.rng, s.captains)) {
            reply.add_captainlist(*id);
            // Tested before the captain is added to the owned list on the next line, otherwise a
            // first draw would be reported as already had. This list runs parallel to the captain
            // list, one flag per captain.
            reply.add_ishave(std::find(s.owned.begin(), s.owned.end(), *id) != s.owned.end());
            if (std::find(s.owned.begin(), s.owned.end(), *id) == s.owned.end()) s.owned.push_back(*id);
        }
        if (const int* p = pick(s.rng, s.capPieces)) reply.add_captainpiecelist(*p);
        reply.set_score(score);
        reply.set_res(0);
        sendCaptainData(c);
        c.send(reply);
        // Only a paid draw touched the diamonds, so only then is the record sent again.
        if (paid) sendPlayerRecord(c);
    });
}

}  // namespace standin
