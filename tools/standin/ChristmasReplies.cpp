// The stand-in's answers to the two Christmas events, from the scenario's "christmas" section and
// the dates of their switches (18 the wish tree, 19 the treasure; the "switches" section):
//   "christmas": {"starttime": 1767225600,
//     "tree": {"lastfree": 1, "score": 0, "exchanged": [false], "points": 10,
//              "prizes": [{"type": 1, "id": 1002, "count": 1}]},
//     "treasure": {"counts": [3, 3, 3, 3, 1], "surplus": [-1, 5]}}
// The tree state says "isstart" (default: the tree's end not passed). A wish after the tree's end
// answers 2; a free wish uses a free one, any other pays the price of its kind (the switch's para
// values 1 to 3) in diamonds, 1 when they fall short; each wish adds "points" and draws the prizes
// in turn. A claim of "ChristmasExchange.txt" needs the points and an unclaimed row. A treasure
// exchange of "ChristmasShop.txt" answers 6 after the treasure's end, 7 when the row is used up, 3
// when treasures fall short; it takes the price and one use, which the next treasure state shows.
// Rows without a "surplus" entry start at their limit.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "common.pb.h"
#include "player.pb.h"
#include "timedevents.pb.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

struct Drop {
    int type = 0, id = 0, count = 0;
};

struct Period {
    long long start = 0, end = 0;
    std::vector<int> prices;  // the para's values
    // Not over yet: the server takes requests from before the start (its clock may lag the client's).
    bool runs(long long now) const { return now < end; }
};

struct ExchangeRow {
    int money = 0;
    Drop reward;
};

struct ShopRow {
    Drop reward;
    int prices[5] = {};
    int limit = 0;
};

struct State {
    int starttime = 0;
    Period tree, treasure;
    int lastfree = 0, score = 0, points = 10;
    std::optional<bool> isstart;
    std::vector<bool> exchanged;
    std::vector<Drop> prizes;
    std::size_t nextPrize = 0;
    std::vector<int> counts;
    std::vector<int> surplus;
    std::map<int, ExchangeRow> exchange;
    std::map<int, ShopRow> shop;
};

const nlohmann::json& sub(const nlohmann::json* section, const char* name) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!section) return empty;
    auto it = section->find(name);
    return it != section->end() && it->is_object() ? *it : empty;
}

Drop dropOf(const nlohmann::json& j) { return {intOf(j, "type"), intOf(j, "id"), intOf(j, "count")}; }

Period periodOf(const Scenario& sc, int index) {
    Period p;
    auto it = sc.raw.find("switches");
    if (it == sc.raw.end() || !it->is_array()) return p;
    for (const auto& e : *it) {
        if (!e.is_object() || intOf(e, "index") != index) continue;
        p.start = e.value("start", 0LL);
        p.end = e.value("end", 0LL);
        std::string para = textOr(e, "para");
        for (std::size_t from = 0; from <= para.size();) {
            const std::size_t bar = para.find('|', from);
            const std::string field = para.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            p.prices.push_back(std::atoi(field.c_str()));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
    }
    return p;
}

template <class T, class Read>
void readArray(const nlohmann::json& j, const char* key, std::vector<T>& out, Read read) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    for (const auto& e : *it) out.push_back(read(e));
}

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* section = sectionOf(sc, "christmas");
    if (section) s.starttime = intOf(*section, "starttime");
    s.tree = periodOf(sc, 18);
    s.treasure = periodOf(sc, 19);
    const auto& tree = sub(section, "tree");
    s.lastfree = intOf(tree, "lastfree");
    s.score = intOf(tree, "score");
    s.points = intOf(tree, "points", 10);
    if (auto it = tree.find("isstart"); it != tree.end() && it->is_boolean()) s.isstart = it->get<bool>();
    readArray(tree, "exchanged", s.exchanged, [](const nlohmann::json& e) { return e.is_boolean() && e.get<bool>(); });
    readArray(tree, "prizes", s.prizes, [](const nlohmann::json& e) { return e.is_object() ? dropOf(e) : Drop{}; });
    if (s.prizes.empty()) s.prizes = {{1, 1002, 1}};
    const auto& treasure = sub(section, "treasure");
    readArray(treasure, "counts", s.counts, [](const nlohmann::json& e) { return e.is_number_integer() ? e.get<int>() : 0; });
    s.counts.resize(5, 0);
    std::vector<int> surplus;
    readArray(treasure, "surplus", surplus, [](const nlohmann::json& e) { return e.is_number_integer() ? e.get<int>() : 0; });

    using LibraryManager::intAt;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "ChristmasExchange.txt").rows)
        s.exchange[intAt(f, 1)] = {intAt(f, 2), {intAt(f, 3), intAt(f, 4), intAt(f, 5)}};
    for (const auto& f : LibraryManager::parse(folder, "ChristmasShop.txt").rows) {
        ShopRow r{{intAt(f, 2), intAt(f, 3), intAt(f, 4)}, {intAt(f, 6), intAt(f, 7), intAt(f, 8), intAt(f, 9), intAt(f, 10)},
                  intAt(f, 11)};
        s.shop[intAt(f, 1)] = r;
    }
    // One remaining count per row, in id order.
    for (const auto& [id, row] : s.shop) {
        const std::size_t i = s.surplus.size();
        s.surplus.push_back(i < surplus.size() ? surplus[i] : row.limit);
    }
    s.exchanged.resize(s.exchange.size(), false);
    return s;
}

using Store = LazyState<State, makeState>;

void addDrop(DropList* list, const Drop& d) {
    DropData* out = list->add_droplist();
    out->set_type(d.type);
    out->set_id(d.id);
    out->set_count(d.count);
}

void grant(Server& server, const Drop& d) { grantReward(server, d.type, d.id, d.count); }

void sendTree(Connection& c, State& s) {
    DseChritmasLottery reply;
    reply.set_canfree(s.lastfree > 0);
    reply.set_lastfree(s.lastfree);
    reply.set_diamond(s.score);
    reply.set_isstart(s.isstart.value_or(s.tree.runs(c.server().now())));
    for (bool e : s.exchanged) reply.add_exchanged(e);
    c.send(reply);
}

void wish(Connection& c, State& s, int kind) {
    DseChritmasLotteryStart reply;
    const int n = kind == 3 ? 50 : kind == 2 ? 10 : 1;
    DseUserData& record = playerRecord(c.server());
    const bool free = kind == 1 && s.lastfree > 0;
    const std::size_t priceAt = static_cast<std::size_t>(kind - 1);
    const int price = priceAt < s.tree.prices.size() ? s.tree.prices[priceAt] : 0;
    if (!s.tree.runs(c.server().now()) || kind < 1 || kind > 3) {
        reply.set_result(2);
    } else if (!free && record.cash() < price) {
        reply.set_result(1);
    } else {
        if (free) --s.lastfree;
        else record.set_cash(record.cash() - price);
        s.score += n * s.points;
        DropList* drops = reply.mutable_droplist();
        for (int i = 0; i < n; ++i) {
            const Drop& d = s.prizes[s.nextPrize++ % s.prizes.size()];
            addDrop(drops, d);
            grant(c.server(), d);
        }
        reply.set_result(0);
        reply.set_canfree(s.lastfree > 0);
        reply.set_lastfree(s.lastfree);
        reply.set_diamond(s.score);
    }
    c.send(reply);
    if (reply.result() == 0) sendPlayerRecord(c);
}

void claim(Connection& c, State& s, int id) {
    DseChristmasScroeExchange reply;
    auto row = s.exchange.find(id);
    const std::size_t i = static_cast<std::size_t>(id - 1);
    if (row != s.exchange.end() && i < s.exchanged.size() && !s.exchanged[i] && s.score >= row->second.money &&
        s.tree.runs(c.server().now())) {
        s.exchanged[i] = true;
        reply.set_result(true);
        addDrop(reply.mutable_droplist(), row->second.reward);
        grant(c.server(), row->second.reward);
    }
    reply.set_score(s.score);
    for (bool e : s.exchanged) reply.add_exchanged(e);
    c.send(reply);
    if (reply.result()) sendPlayerRecord(c);
}

void sendTreasure(Connection& c, State& s) {
    DseChristmasMineral reply;
    for (int n : s.counts) reply.add_mineralcount(n);
    for (int n : s.surplus) reply.add_surpluscount(n);
    c.send(reply);
}

void exchange(Connection& c, State& s, int id) {
    DseChristmasMineralStart reply;
    auto row = s.shop.find(id);
    const std::size_t i = row == s.shop.end() ? 0 : static_cast<std::size_t>(std::distance(s.shop.begin(), row));
    if (!s.treasure.runs(c.server().now())) {
        reply.set_result(6);
    } else if (row == s.shop.end()) {
        reply.set_result(3);
    } else if (s.surplus[i] == 0) {
        reply.set_result(7);
    } else {
        bool enough = true;
        for (int k = 0; k < 5; ++k) enough = enough && s.counts[static_cast<std::size_t>(k)] >= row->second.prices[k];
        if (!enough) {
            reply.set_result(3);
        } else {
            for (int k = 0; k < 5; ++k) s.counts[static_cast<std::size_t>(k)] -= row->second.prices[k];
            if (s.surplus[i] > 0) --s.surplus[i];
            reply.set_result(0);
            addDrop(reply.mutable_droplist(), row->second.reward);
            grant(c.server(), row->second.reward);
        }
    }
    c.send(reply);
    if (reply.result() == 0) sendPlayerRecord(c);
}

}  // namespace

void registerChristmasReplies(Server& server) {
    auto store = std::make_shared<Store>();
    server.on<DceChritmasLottery>(ID_DceChritmasLottery, [store](Connection& c, const auto&) {
        sendTree(c, store->of(c.server()));
    });
    server.on<DceChritmasLotteryStart>(ID_DceChritmasLotteryStart, [store](Connection& c, const auto& req) {
        wish(c, store->of(c.server()), req.lotterytype());
    });
    server.on<DceChristmasScroeExchange>(ID_DceChristmasScroeExchange, [store](Connection& c, const auto& req) {
        claim(c, store->of(c.server()), req.type());
    });
    server.on<DceChristmasMineral>(ID_DceChristmasMineral, [store](Connection& c, const auto&) {
        sendTreasure(c, store->of(c.server()));
    });
    server.on<DceChristmasMineralStart>(ID_DceChristmasMineralStart, [store](Connection& c, const auto& req) {
        exchange(c, store->of(c.server()), req.type());
    });
    // The start time comes unasked with the switch list, once the player is in.
    server.watch(ID_DseFuncSwich, [store](Connection& c, const google::protobuf::Message&) {
        State& s = store->of(c.server());
        if (s.starttime == 0) return;
        DseChritmasLogin login;
        login.set_starttime(s.starttime);
        c.send(login);
    });
}

}  // namespace standin
