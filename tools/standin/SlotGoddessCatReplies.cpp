// The stand-in's answers to the slot machine, the lucky goddess and the lucky cat. Every draw
// comes from a seeded pool of the scenario's "luckydraws" section, so a run repeats:
//   "luckydraws": {"seed": 7,
//     "slot": {"free": 0, "score": 120, "ranking": [{"name": "Mira", "score": 900}],
//              "reels": [{"type": 4, "id": 0, "count": 10}, {"type": 3, "id": 0, "count": 2000}]},
//     "goddess": {"price": 20, "poolnum": 50000, "lastfreetime": 0, "points": 12, "claimed": [1],
//                 "winners": [{"region": 3, "name": "Tobin", "drop": {"type": 4, "id": 5, "count": 3000}}]},
//     "cat": {"count": 5, "cost": 100, "step": 50, "lastcash": 0, "prizes": [250, 1234, 60]}}
// A spin draws each reel from "reels"; reels of one type match (all three: the top level, two: the
// first or second level by the seed) and the matching counts are multiplied by 2, 6 or 30 as the
// won amounts. The goddess's slots are the rows of pool 70005 of "ClientDropData.txt"; a diamond
// slot pays its percentage of the pool. The cat pays its prizes in turn. Diamonds are the player
// record's (sent again after every paid draw), as the game server keeps them. What play changes
// (free spins used, scores, the pool and its winners, rewards claimed, the cat's draws, the
// generator's place, kept as "luckydraws.slotRandom") stays with the player.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "common.pb.h"
#include "luckydraws.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace standin {

namespace {

// One reel face, wheel slot or prize. Type 4 is diamonds and type 3 gold; on the goddess's wheel
// the count of a type 4 slot is a percentage of the pool, not an amount.
struct Drop {
    int type = 0, id = 0, count = 0;
};

struct Ranked {
    std::string name;
    int score = 0;
};

// In a diamond win that play adds, drop.id holds the slot's percentage and drop.count the diamonds
// paid, so {4, 5, 2500} reads as five percent of the pool, 2500 diamonds.
struct Winner {
    int region = 0;
    std::string name;
    Drop drop;
};

// What the three games share for one player. Mind the two counters: "free" counts the free spins
// already used and goes up, while "count" is the cat's draws left and goes down.
struct State {
    // The slot machine and the goddess draw from this one generator, so a spin between two goddess
    // draws changes what the second one gives. The cat does not use it.
    std::mt19937 random;
    // slot machine
    int free = 0, score = 0;
    std::vector<Ranked> ranking;
    // Never empty once makeState is done; spin indexes it without a check.
    std::vector<Drop> reels;
    // lucky goddess
    int price = 20, poolnum = 0, lastfreetime = 0, points = 0;
    std::vector<int> claimed;
    std::vector<Winner> winners;
    std::vector<Drop> wheel;  // pool 70005 in index order
    // Indexed by reward id: the points needed to claim that reward.
    std::vector<int> lotterycounts;
    // lucky cat
    int count = 0, cost = 0, step = 0, lastcash = 0;
    // Never empty once makeState is done, because the cat takes its index modulo the size.
    std::vector<int> prizes;
    // Counts up without wrapping; the modulo is applied where a prize is read.
    std::size_t nextPrize = 0;
};

// Returns a reference into the scenario, or to a static empty object when the part is absent or
// not an object. The object is static so that the reference stays valid after the return, and
// callers can read defaults from it without a check.
const nlohmann::json& section(const nlohmann::json& raw, const char* name) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto ld = raw.find("luckydraws");
    if (ld == raw.end() || !ld->is_object()) return empty;
    auto it = ld->find(name);
    return it != ld->end() && it->is_object() ? *it : empty;
}

Drop dropOf(const nlohmann::json& j) { return {intOf(j, "type"), intOf(j, "id"), intOf(j, "count")}; }

// Builds the state from the scenario, also from one that holds what keepDraws wrote, so a key
// renamed here has to be renamed there too. Absent keys fall back to the defaults given at each
// read.
State makeState(const Scenario& scenario) {
    State s;
    const auto& raw = scenario.raw;
    int seed = 1;
    if (auto ld = raw.find("luckydraws"); ld != raw.end() && ld->is_object()) seed = intOf(*ld, "seed", 1);
    s.random.seed(static_cast<std::mt19937::result_type>(seed));
    const auto& slot = section(raw, "slot");
    s.free = intOf(slot, "free");
    s.score = intOf(slot, "score");
    if (auto r = slot.find("ranking"); r != slot.end() && r->is_array())
        for (const auto& e : *r) s.ranking.push_back({e.value("name", std::string()), intOf(e, "score")});
    if (auto r = slot.find("reels"); r != slot.end() && r->is_array())
        for (const auto& e : *r) s.reels.push_back(dropOf(e));
    // Without reels, pick would return 0 and spin would read past the end of an empty vector.
    if (s.reels.empty()) s.reels = {{4, 0, 10}, {3, 0, 2000}, {5, 0, 100}};
    const auto& goddess = section(raw, "goddess");
    s.price = intOf(goddess, "price", 20);
    s.poolnum = intOf(goddess, "poolnum", 50000);
    s.lastfreetime = intOf(goddess, "lastfreetime");
    s.points = intOf(goddess, "points");
    if (auto r = goddess.find("claimed"); r != goddess.end() && r->is_array())
        for (const auto& e : *r)
            if (e.is_number_integer()) s.claimed.push_back(e.get<int>());
    if (auto r = goddess.find("winners"); r != goddess.end() && r->is_array())
        for (const auto& e : *r) {
            // A winner without a drop object is still listed, with a drop of all zeros.
            auto d = e.find("drop");
            s.winners.push_back({intOf(e, "region"), e.value("name", std::string()),
                                 d != e.end() && d->is_object() ? dropOf(*d) : Drop{}});
        }
    using LibraryManager::intAt;
    const std::string folder(Config::CONFIG_PATH);
    // Column 2 is the pool; columns 3, 4 and 5 become type, id and count. If no row matches, the
    // wheel stays empty and drawSlots gives nothing.
    for (const auto& f : LibraryManager::parse(folder, "ClientDropData.txt").rows)
        if (intAt(f, 2) == 70005) s.wheel.push_back({intAt(f, 3), intAt(f, 4), intAt(f, 5)});
    for (const auto& f : LibraryManager::parse(folder, "Ladyluck.txt").rows) {
        // A negative or unreadable id must not become a huge unsigned index. It lands on entry 0,
        // which no claim can reach, since ids below 1 are refused.
        const auto id = static_cast<std::size_t>(std::max(0, intAt(f, 1)));
        // Rows may come in any order: the vector grows to the highest id seen, and a lower id
        // later just fills its place.
        if (s.lotterycounts.size() <= id) s.lotterycounts.resize(id + 1, 0);
        s.lotterycounts[id] = intAt(f, 2);
    }
    const auto& cat = section(raw, "cat");
    s.count = intOf(cat, "count", 5);
    s.cost = intOf(cat, "cost", 100);
    s.step = intOf(cat, "step", 50);
    s.lastcash = intOf(cat, "lastcash");
    if (auto r = cat.find("prizes"); r != cat.end() && r->is_array())
        for (const auto& e : *r)
            if (e.is_number_integer()) s.prizes.push_back(e.get<int>());
    if (s.prizes.empty()) s.prizes = {250};
    // "next" is written by keepDraws, so the round of prizes goes on where it stopped. A negative
    // value is raised to 0 before it turns unsigned.
    s.nextPrize = static_cast<std::size_t>(std::max(0, intOf(cat, "next")));
    // Must come after the seeding above: a kept generator replaces the seeded one, so play
    // continues the sequence instead of repeating its first draws. Without one, the seed decides.
    if (auto ld = raw.find("luckydraws"); ld != raw.end() && ld->is_object())
        if (const std::string played = textOr(*ld, "slotRandom"); !played.empty()) std::istringstream(played) >> s.random;
    return s;
}

nlohmann::json dropJson(const Drop& d) { return {{"type", d.type}, {"id", d.id}, {"count", d.count}}; }

// The parts of the "luckydraws" section these draws read, as play has left them.
void keepDraws(Server& server, const std::function<State&()>& state) {
    // Each callback asks for the state when it is called, not at registration, so it writes the
    // values as they are at that moment. The name after the dot is the key makeState reads.
    server.keep("luckydraws.slot", [state] {
        const State& s = state();
        nlohmann::json ranking = nlohmann::json::array(), reels = nlohmann::json::array();
        for (const Ranked& r : s.ranking) ranking.push_back({{"name", r.name}, {"score", r.score}});
        for (const Drop& d : s.reels) reels.push_back(dropJson(d));
        return nlohmann::json{{"free", s.free}, {"score", s.score}, {"ranking", ranking}, {"reels", reels}};
    });
    server.keep("luckydraws.goddess", [state] {
        const State& s = state();
        nlohmann::json winners = nlohmann::json::array();
        for (const Winner& w : s.winners) winners.push_back({{"region", w.region}, {"name", w.name}, {"drop", dropJson(w.drop)}});
        return nlohmann::json{{"price", s.price},   {"poolnum", s.poolnum}, {"lastfreetime", s.lastfreetime},
                              {"points", s.points}, {"claimed", s.claimed}, {"winners", winners}};
    });
    server.keep("luckydraws.cat", [state] {
        const State& s = state();
        return nlohmann::json{{"count", s.count},       {"cost", s.cost},     {"step", s.step},
                              {"lastcash", s.lastcash}, {"prizes", s.prizes}, {"next", s.nextPrize}};
    });
    server.keep("luckydraws.slotRandom", [state] {
        std::ostringstream text;
        // The standard's stream output of mt19937 is its whole internal state as text, which
        // operator>> restores exactly.
        text << state().random;
        return nlohmann::json(text.str());
    });
}

using Store = LazyState<State, makeState>;

// An index from 0 to n - 1. With n of 0 it returns 0 and leaves the generator alone, so a caller
// must still make sure there is something to index. Otherwise it uses up one number, so adding or
// removing a call shifts every later draw.
int pick(State& s, std::size_t n) { return n == 0 ? 0 : static_cast<int>(s.random() % n); }

void addDrop(DropList* list, const Drop& d) {
    DropData* out = list->add_droplist();
    out->set_type(d.type);
    out->set_id(d.id);
    out->set_count(d.count);
}

// Pays what a draw gives that the player record holds.
void pay(DseUserData& record, const Drop& d) {
    // Other types change nothing here; they appear only in the reply's drop list.
    if (d.type == 4) addCash(record, d.count);
    if (d.type == 3) addGold(&record, d.count);
}

// --- slot machine --------------------------------------------------------------------------------

void sendSlotData(Connection& c, State& s) {
    auto& reply = c.server().make<DseOnearmedBanditDataRequest>(ID_DseOnearmedBanditDataRequest);
    std::vector<RankRow> rows;
    for (const Ranked& r : s.ranking) rows.push_back({r.name, r.score});
    // The player's own score goes in with the scenario's rows, and the ranks sent are the places
    // in the returned order, counted from 1.
    const std::vector<RankRow> ranking = rankedWithPlayer(std::move(rows), playerRecord(c.server()).name(), s.score);
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        RankPlayer* p = reply.mutable_data()->add_list();
        p->set_name(ranking[i].name);
        p->set_rank(static_cast<int>(i) + 1);
        p->set_score(ranking[i].score);
    }
    // Touching the field marks it as present, so the client gets a data message even when the loop
    // added no row.
    reply.mutable_data();
    reply.set_score(s.score);
    reply.set_cash(playerRecord(c.server()).cash());
    reply.set_free(s.free);
    reply.set_isopen(true);
    c.send(reply);
}

// Codes: 4 too few diamonds.
void spin(Connection& c, State& s, int type) {
    DseUserData& record = playerRecord(c.server());
    auto& reply = c.server().make<DseOnearmedBanditRequest>(ID_DseOnearmedBanditRequest);
    bool isfree = false;
    // Only type 0 has free spins, three in all; the fourth costs 50. Any other type costs 500 from
    // the first spin.
    if (type == 0 && s.free < 3) {
        ++s.free;
        isfree = true;
    } else {
        const int price = type == 0 ? 50 : 500;
        if (record.cash() < price) {
            // Wins use results 0 to 3, so 4 can mean a refusal in the same field. Nothing has
            // changed at this point: no generator number used, no score added.
            reply.set_result(4);
            c.send(reply);
            return;
        }
        record.set_cash(record.cash() - price);
    }
    std::vector<Drop> reels;
    for (int i = 0; i < 3; ++i) reels.push_back(s.reels[static_cast<std::size_t>(pick(s, s.reels.size()))]);
    // Here "three" says only that the third reel equals the first. All three match when both flags
    // hold; "other" covers the pair the first reel is not part of.
    const bool two = reels[1].type == reels[0].type, three = reels[2].type == reels[0].type;
    const bool other = reels[1].type == reels[2].type;
    int result = 0;
    std::vector<int> matching;
    if (two && three) {
        result = 3;
        matching = {0, 1, 2};
    } else if (two || three || other) {
        // Chooses level 1 or 2 for a pair and uses a generator number only in this case, after the
        // three reel draws.
        result = 1 + pick(s, 2);
        matching = two ? std::vector<int>{0, 1} : three ? std::vector<int>{0, 2} : std::vector<int>{1, 2};
    }
    static constexpr int kTimes[] = {1, 2, 6, 30};
    // For example, diamonds 10, diamonds 10 and gold 2000 at level 2 become 60, 60 and 2000. The
    // reel outside the pair keeps its count and is still paid, and with no match all three pay
    // their plain counts.
    for (int k : matching) reels[static_cast<std::size_t>(k)].count *= kTimes[result];
    for (const Drop& d : reels) {
        addDrop(reply.mutable_droplist(), d);
        pay(record, d);
    }
    reply.set_result(result);
    reply.set_isfree(isfree);
    // Free spins score as well: 10 for type 0, 100 for the others.
    s.score += type == 0 ? 10 : 100;
    c.send(reply);
    sendPlayerRecord(c);
    platform::Log::writef("standin: slot machine spin {}: result {}", type, result);
}

// --- lucky goddess -------------------------------------------------------------------------------

void sendPool(Connection& c, State& s) {
    auto& reply = c.server().make<DseLuckyGoddessData>(ID_DseLuckyGoddessData);
    reply.set_lastfreetime(s.lastfreetime);
    reply.set_poolnum(s.poolnum);
    for (const Winner& w : s.winners) {
        LuckyGoddnessData* d = reply.add_data();
        d->set_region(w.region);
        d->set_name(w.name);
        // The time sent is that of this reply, since the state keeps none for a winner.
        d->set_tiem(static_cast<int>(c.server().now()));
        d->mutable_drop()->set_type(w.drop.type);
        d->mutable_drop()->set_id(w.drop.id);
        d->mutable_drop()->set_count(w.drop.count);
    }
    c.send(reply);
}

// n slots of the wheel: the slots won and what each pays (a diamond slot its share of the pool).
void drawSlots(Connection& c, State& s, int n, DropList* droplist, DropList* reallist) {
    DseUserData& record = playerRecord(c.server());
    for (int i = 0; i < n && !s.wheel.empty(); ++i) {
        const Drop slot = s.wheel[static_cast<std::size_t>(pick(s, s.wheel.size()))];
        Drop real = slot;
        if (slot.type == 4) {
            // Taken from the pool as it stands now, rounded down, so slots of one ten-draw affect
            // each other: two 5 percent slots on 50000 pay 2500, then 5 percent of 47500, which is
            // 2375.
            real.count = s.poolnum * slot.count / 100;
            s.poolnum -= real.count;
            // Newest first, since sendPool sends the list in this order.
            s.winners.insert(s.winners.begin(), {1, record.name(), {4, slot.count, real.count}});
        }
        addDrop(droplist, slot);
        // The two lists run in step: entry i here is what entry i of the slots paid. They differ
        // only for diamond slots, percentage against amount.
        addDrop(reallist, real);
        pay(record, real);
        ++s.points;
    }
}

// --- registration --------------------------------------------------------------------------------

}  // namespace

void registerSlotGoddessCatReplies(Server& server) {
    auto store = std::make_shared<Store>();
    // The state is returned by reference, so the kept parts read the same object the handlers
    // change. The server is captured by reference too and must outlive these callbacks.
    keepDraws(server, [store, &server]() -> State& { return store->of(server); });

    server.on<DceOnearmedBanditDataRequest>(ID_DceOnearmedBanditDataRequest, [store](Connection& c, const auto&) {
        sendSlotData(c, store->of(c.server()));
    });
    server.on<DceOnearmedBanditRequest>(ID_DceOnearmedBanditRequest, [store](Connection& c, const auto& req) {
        spin(c, store->of(c.server()), req.type());
    });

    server.on<DceLuckyGoddessData>(ID_DceLuckyGoddessData, [store](Connection& c, const auto&) {
        sendPool(c, store->of(c.server()));
    });
    // Codes: 1 the free draw is not due yet.
    server.on<DceLuckyGoddessForFree>(ID_DceLuckyGoddessForFree, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        auto& reply = c.server().make<DseLuckyGoddessForFree>(ID_DseLuckyGoddessForFree);
        const auto now = static_cast<int>(c.server().now());
        // A lastfreetime of 0, the default, makes the first draw due once the clock itself has
        // passed 21600. A refusal leaves the stored time as it is, so asking early does not
        // lengthen the wait.
        if (now - s.lastfreetime < 21600) {
            reply.set_res(1);
        } else {
            s.lastfreetime = now;
            drawSlots(c, s, 1, reply.mutable_droplist(), reply.mutable_reallist());
        }
        c.send(reply);
        if (reply.res() == 0) sendPlayerRecord(c);
    });
    // Codes: 2 too few diamonds.
    server.on<DceLuckyGoddnessForCharge>(ID_DceLuckyGoddnessForCharge, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        // Only type 1 is a ten-draw; any other value is a single draw and is answered as type 0.
        const int n = req.type() == 1 ? 10 : 1;
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseLuckyGoddnessForCharge>(ID_DseLuckyGoddnessForCharge);
        reply.set_type(n == 1 ? 0 : 1);
        if (record.cash() < n * s.price) {
            reply.set_result(2);
        } else {
            record.set_cash(record.cash() - n * s.price);
            // Half the price, rounded down, joins the pool before the draw, so the player's own
            // payment counts in the shares. Ten draws at 20 cost 200 and add 100: a pool of 50000
            // is drawn from at 50100.
            s.poolnum += n * s.price / 2;
            drawSlots(c, s, n, reply.mutable_droplist(), reply.mutable_reallist());
        }
        c.send(reply);
        if (reply.result() == 0) sendPlayerRecord(c);
    });
    server.on<DceGoddessRewardData>(ID_DceGoddessRewardData, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        auto& reply = c.server().make<DseGoddessRewardData>(ID_DseGoddessRewardData);
        reply.set_points(s.points);
        for (int id : s.claimed) reply.add_rewardlist(id);
        c.send(reply);
    });
    // Codes: 1 too few draws yet, 2 already claimed, 3 no such reward.
    server.on<DceGoddessReward>(ID_DceGoddessReward, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const int id = req.index();
        auto& reply = c.server().make<DseGoddessReward>(ID_DseGoddessReward);
        // The order decides the code: the range check protects the index used below, and a reward
        // already claimed answers 2 whatever the points are. Points equal to the threshold are
        // enough.
        if (id < 1 || static_cast<std::size_t>(id) >= s.lotterycounts.size()) reply.set_res(3);
        else if (std::find(s.claimed.begin(), s.claimed.end(), id) != s.claimed.end()) reply.set_res(2);
        else if (s.points < s.lotterycounts[static_cast<std::size_t>(id)]) reply.set_res(1);
        else s.claimed.push_back(id);
        c.send(reply);
    });

    server.on<DceLuckyCatDataRequest>(ID_DceLuckyCatDataRequest, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        auto& reply = c.server().make<DseLuckyCatDataRequest>(ID_DseLuckyCatDataRequest);
        LuckyCatData* d = reply.mutable_data();
        d->set_count(s.count);
        d->set_cost(s.cost);
        d->set_cash(playerRecord(c.server()).cash());
        d->set_lastcash(s.lastcash);
        reply.set_isopen(true);
        c.send(reply);
    });
    // Codes: 2 no draws left, 3 too few diamonds.
    server.on<DceLuckyCatRequest>(ID_DceLuckyCatRequest, [store](Connection& c, const auto&) {
        State& s = store->of(c.server());
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseLuckyCatRequest>(ID_DseLuckyCatRequest);
        if (s.count <= 0) reply.set_result(2);
        else if (record.cash() < s.cost) reply.set_result(3);
        else {
            // Prizes 250, 1234, 60 come round in that order, and the fourth draw pays 250 again.
            const int prize = s.prizes[s.nextPrize++ % s.prizes.size()];
            // The cost is compared with the cash before the prize is added, so a prize cannot help
            // pay for its own draw. At cost 100 and prize 250 the player gains 150.
            record.set_cash(record.cash() - s.cost + prize);
            s.lastcash = prize;
            --s.count;
            // Raised only after this draw was charged: from 100 in steps of 50, the draws cost
            // 100, 150, 200. A refused draw leaves the cost alone.
            s.cost += s.step;
        }
        // Filled on refusals as well, so the client gets the present count, cost and cash with
        // either code.
        LuckyCatData* d = reply.mutable_data();
        d->set_count(s.count);
        d->set_cost(s.cost);
        d->set_cash(record.cash());
        d->set_lastcash(s.lastcash);
        c.send(reply);
        if (reply.result() == 0) sendPlayerRecord(c);
    });
}

}  // namespace standin
