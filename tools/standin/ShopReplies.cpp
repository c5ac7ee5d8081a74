// The stand-in's answers to the shop and to scouting: the purchase limits, goods purchases within
// the goods table's level, VIP and daily limits, the scouting state with its free-ticket
// cool-downs, draws of one and ten blueprints paid with tickets, diamonds or a free draw, and the
// purchase of scouting tickets (the duel exchange's goods paid in prestige), each checked as a game server would and answered with the codes
// the client shows. The state comes from the scenario's "shop" section:
//   "shop": {"once": [8], "today": {"2": 1}, "lasttime": [0, 1767225000, 0, 0, 0],
//            "hasbuy2": false, "hasbuy3": false, "midprice": 60, "seniorprice": 280, "tenprice": 2500,
//            "middiscount": true, "seniordiscount": false, "tickets": {"1006": 12}}
// "tickets" are added to the bag when the replies are registered. Draws pick blueprints in a
// fixed round through the blueprint table, the high tiers from the better qualities, so a
// scenario's results are the same at every run. Diamonds and items are the player record's and
// the bag's; the drawn blueprints are the ship replies' copies.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "player.pb.h"
#include "shipgrowth.pb.h"
#include "shop.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace {

struct Goods {
    int id = 0, enable = 0, itemId = 0, type = 0, saleValue = 0, reqLevel = -1, reqVip = 0, limit = -1, itemType = 1;
};
struct Tier {
    int cd = 0, itemId = 0, gold = 0;  // gold: what a pack of the tier's tickets brings besides
};
struct Tables {
    std::map<int, Goods> goods;
    std::map<int, Tier> tiers;
    std::map<int, int> paperQuality;  // blueprint id: quality
};

Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "shopData.txt").rows) {
        Goods g{intAt(f, 1), intAt(f, 2), intAt(f, 4), intAt(f, 6), intAt(f, 7), intAt(f, 10), intAt(f, 11), intAt(f, 12), intAt(f, 3)};
        t.goods[g.id] = g;
    }
    for (const auto& f : LibraryManager::parse(folder, "spyData.txt").rows) t.tiers[intAt(f, 1)] = {intAt(f, 4), intAt(f, 5), intAt(f, 7)};
    for (const auto& f : LibraryManager::parse(folder, "paperData.txt").rows) t.paperQuality[intAt(f, 1)] = intAt(f, 3);
    return t;
}

struct State {
    std::vector<int> once;
    std::map<int, int> today;
    std::vector<long long> lasttime = std::vector<long long>(5, 0);
    bool hasbuy2 = false, hasbuy3 = false, middiscount = false, seniordiscount = false;
    int midprice = 60, seniorprice = 280, tenprice = 2500;
    std::map<int, int> rounds;  // tier: blueprints given so far
};

State makeState(const Scenario& sc) {
    State s;
    const nlohmann::json* j = sectionOf(sc, "shop");
    if (!j) return s;
    if (auto o = j->find("once"); o != j->end() && o->is_array())
        for (const auto& e : *o)
            if (e.is_number_integer()) s.once.push_back(e.get<int>());
    if (auto t = j->find("today"); t != j->end() && t->is_object())
        for (const auto& [id, n] : t->items())
            if (n.is_number_integer()) s.today[std::atoi(id.c_str())] = n.get<int>();
    if (auto l = j->find("lasttime"); l != j->end() && l->is_array())
        for (size_t i = 0; i < l->size() && i < s.lasttime.size(); ++i)
            if ((*l)[i].is_number_integer()) s.lasttime[i] = (*l)[i].get<long long>();
    s.hasbuy2 = boolOf(*j, "hasbuy2");
    s.hasbuy3 = boolOf(*j, "hasbuy3");
    s.middiscount = boolOf(*j, "middiscount");
    s.seniordiscount = boolOf(*j, "seniordiscount");
    s.midprice = intOf(*j, "midprice", s.midprice);
    s.seniorprice = intOf(*j, "seniorprice", s.seniorprice);
    s.tenprice = intOf(*j, "tenprice", s.tenprice);
    return s;
}

struct Store : LazyState<State, makeState>, LazyTables<Tables, readTables> {};

// Takes duel prestige, the price of the duel exchange's goods.
bool payPrestige(DseUserData* record, long long price) {
    if (!record || record->prestige() < price) return false;
    record->set_prestige(static_cast<int>(record->prestige() - price));
    return true;
}

bool payFor(Server& server, DseUserData* record, const Goods& g, long long count) {
    const long long price = count * g.saleValue;
    if (g.type == 3) {
        const GuildAccount& guild = server.guild();
        return guild.pay && guild.pay(price);
    }
    return g.type == 5 ? payPrestige(record, price) : payDiamonds(record, price);
}

void sendShopData(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& reply = c.server().make<DseShopData>(ID_DseShopData);
    ShopData* d = reply.mutable_shopdata();
    for (int id : s.once) d->add_oncebuyid(id);
    for (const auto& [id, n] : s.today) {
        ShopBuyData* b = d->add_todaybuylist();
        b->set_id(id);
        b->set_count(n);
    }
    c.send(reply);
}

void sendSpyData(Connection& c, Store& store) {
    State& s = store.of(c.server());
    auto& reply = c.server().make<DseSpyData>(ID_DseSpyData);
    for (long long t : s.lasttime) reply.add_lasttimelist(static_cast<int>(t));
    reply.set_hasbuy2(s.hasbuy2);
    reply.set_hasbuy3(s.hasbuy3);
    reply.set_midprice(s.midprice);
    reply.set_seniorprice(s.seniorprice);
    reply.set_tenprice(s.tenprice);
    reply.set_middiscount(s.middiscount);
    reply.set_seniordiscount(s.seniordiscount);
    c.send(reply);
}

void sendPapers(Connection& c) {
    const auto& get = c.server().ships().papers;
    if (!get) return;
    auto& reply = c.server().make<DsePaperList>(ID_DsePaperList);
    for (const auto& [id, count] : get()) {
        if (count <= 0) continue;
        PaperData* d = reply.add_paperlist();
        d->set_id(id);
        d->set_count(count);
    }
    c.send(reply);
}

// The tickets of a tier, the gift ones first: 1259 before 1007, 1260 before 1008.
std::vector<int> ticketItems(const Tables& t, int tier) {
    if (tier == 2) return {1259, 1007};
    if (tier == 3) return {1260, 1008};
    auto it = t.tiers.find(tier);
    return it == t.tiers.end() ? std::vector<int>{} : std::vector<int>{it->second.itemId};
}
bool takeTickets(Server& server, const std::vector<int>& items, int n) {
    int have = 0;
    for (int i : items) have += held(server, i);
    if (have < n) return false;
    for (int i : items) {
        const int take = std::min(n, held(server, i));
        if (take > 0) give(server, i, -take);
        n -= take;
    }
    return true;
}

int nextPaper(State& s, const Tables& t, int tier) {
    static constexpr int kLow[] = {1, 2, 3, 2}, kHigh[] = {3, 4, 5, 4};
    std::vector<int> pool;
    for (const auto& [id, q] : t.paperQuality)
        if (q >= kLow[tier - 1] && q <= kHigh[tier - 1]) pool.push_back(id);
    if (pool.empty())
        for (const auto& [id, q] : t.paperQuality) pool.push_back(id);
    if (pool.empty()) return 0;
    return pool[static_cast<size_t>(s.rounds[tier]++) % pool.size()];
}

}  // namespace

void registerShopReplies(Server& server) {
    auto store = std::make_shared<Store>();
    if (const nlohmann::json* j = sectionOf(server.scenario(), "shop"))
        if (auto t = j->find("tickets"); t != j->end() && t->is_object())
            for (const auto& [id, n] : t->items())
                if (n.is_number_integer()) give(server, std::atoi(id.c_str()), n.get<int>());

    server.on<DceShopData>(ID_DceShopData, [store](Connection& c, const auto&) { sendShopData(c, *store); });
    server.on<DceSpyData>(ID_DceSpyData, [store](Connection& c, const auto&) { sendSpyData(c, *store); });

    // Codes: 1 not on sale (no row, switched off, bought once), 2 level too low, 3 VIP level too
    // low, 4 beyond today's limit, 5 more than one of a one-unit row, 6 too few diamonds.
    server.on<DceBuy>(ID_DceBuy, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto row = t.goods.find(req.id());
        const long long count = req.count();
        int res = 0;
        if (row == t.goods.end() || row->second.enable != 1 || count <= 0 ||
            std::find(s.once.begin(), s.once.end(), req.id()) != s.once.end()) {
            res = 1;
        } else {
            const Goods& g = row->second;
            // Guild goods: 7 outside a guild, 8 below the guild level they need; paid in guild points.
            const GuildAccount& guild = c.server().guild();
            const int guildLevel = guild.level ? guild.level() : 0;
            if (g.type == 3 && guildLevel == 0) res = 7;
            else if (g.type == 3 && g.reqVip > guildLevel) res = 8;
            else if ((g.type == 1 || g.type == 3) && g.reqLevel != -1 && (!record || record->level() < g.reqLevel)) res = 2;
            else if (g.type == 2 && (!record || record->viplevel() < g.reqVip)) res = 3;
            else if (g.limit >= 1 && s.today[g.id] + count > g.limit) res = 4;
            else if (g.limit == -2 && count > 1) res = 5;
            else if (!payFor(c.server(), record, g, count)) res = 6;
            if (res == 0) {
                // The bag takes items; the duel exchange's goods of other kinds are only counted.
                if (g.type != 5 || g.itemType == 1) give(c.server(), g.itemId, static_cast<int>(count));
                else platform::Log::writef("standin: duel goods {} of kind {} bought", g.id, g.itemType);
                if (g.limit >= 1) s.today[g.id] += static_cast<int>(count);
                // A VIP gift is sold once, and so is a once-only duel good.
                if (g.type == 2 || (g.type == 5 && g.limit == -2)) s.once.push_back(g.id);
            }
        }
        auto& reply = c.server().make<DseBuy>(ID_DseBuy);
        reply.set_id(req.id());
        reply.set_count(req.count());
        reply.set_res(res);
        c.send(reply);
        if (res == 0) {
            sendBag(c);
            sendRecord(c);
            sendShopData(c, *store);
        }
        platform::Log::writef("standin: buy goods {} x{}: {}", req.id(), req.count(), res);
    });

    // Codes: 1 no such draw, 2 too few diamonds, 3 too few tickets, 4 the free draw is not due.
    server.on<DceSpy>(ID_DceSpy, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        const int tier = req.id();
        const int n = req.tencount() ? 10 : 1;
        const long long now = c.server().now();
        int res = 0;
        if (tier < 1 || tier > 4 || !t.tiers.count(tier) || (n == 10 && tier != 1 && tier != 3)) {
            res = 1;
        } else if (req.mode() == 1) {
            const auto& tierRow = t.tiers.at(tier);
            long long& last = s.lasttime[static_cast<size_t>(tier - 1)];
            if (n != 1 || (tier != 2 && tier != 3)) res = 1;
            else if (last != 0 && now - last < tierRow.cd) res = 4;
            else last = now;
        } else if (req.mode() == 2) {
            const long long price = n == 10 ? s.tenprice : tier == 2 ? s.midprice : tier == 3 ? s.seniorprice : -1;
            if (price < 0) res = 1;
            else if (!payDiamonds(record, price)) res = 2;
        } else if (req.mode() == 3) {
            if (!takeTickets(c.server(), ticketItems(t, tier), n)) res = 3;
        } else {
            res = 1;
        }
        auto& reply = c.server().make<DseSpy>(ID_DseSpy);
        reply.set_id(tier);
        reply.set_mode(req.mode());
        reply.set_tencount(req.tencount());
        reply.set_res(res);
        if (res == 0) {
            auto& papers = c.server().ships().papers;
            for (int i = 0; i < n; ++i) {
                const int paper = nextPaper(s, t, tier);
                reply.add_paperlist(paper);
                if (papers) ++papers()[paper];
            }
            reply.set_score(10 * n);
        }
        // What the draw took and gave goes out first: the result screen counts the tickets left.
        if (res == 0) {
            sendBag(c);
            sendRecord(c);
            sendPapers(c);
            // A free draw starts the tier's cool-down again.
            if (req.mode() == 1) sendSpyData(c, *store);
        }
        c.send(reply);
        platform::Log::writef("standin: scouting tier {} mode {} x{}: {}", tier, req.mode(), n, res);
    });

    // Free tickets (mode 1, packs 2 and 3): 3 not due yet. Purchases (mode 2): 2 too few
    // diamonds; a pack bought brings its tier's gold with its tickets. 1 no such pack.
    server.on<DceBuySpyItem>(ID_DceBuySpyItem, [store](Connection& c, const auto& req) {
        State& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        const int pack = req.id();
        int res = 0;
        if (pack != 2 && pack != 3 && pack != 5) {
            res = 1;
        } else if (req.mode() == 1) {
            auto tier = t.tiers.find(pack);
            long long& last = s.lasttime[static_cast<size_t>(std::min(pack, 5) - 1)];
            if (pack == 5 || tier == t.tiers.end()) res = 1;
            else if (last != 0 && c.server().now() - last < tier->second.cd) res = 3;
            else {
                last = c.server().now();
                give(c.server(), pack == 2 ? 1259 : 1260, 1);
            }
        } else if (req.mode() == 2) {
            const long long price = pack == 2 ? s.midprice : pack == 3 ? s.seniorprice : s.tenprice;
            if (!payDiamonds(record, price)) {
                res = 2;
            } else {
                give(c.server(), pack == 2 ? 1007 : 1008, pack == 5 ? 10 : 1);
                if (auto tier = t.tiers.find(pack); tier != t.tiers.end()) addGold(record, tier->second.gold);
            }
        } else {
            res = 1;
        }
        auto& reply = c.server().make<DseBuySpyItem>(ID_DseBuySpyItem);
        reply.set_id(pack);
        reply.set_mode(req.mode());
        reply.set_res(res);
        if (res == 0) {
            sendBag(c);
            sendRecord(c);
            sendSpyData(c, *store);
        }
        c.send(reply);
    });
}

}  // namespace standin
