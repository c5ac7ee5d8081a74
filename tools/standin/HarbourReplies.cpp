// The stand-in's answers to the harbour: building upgrades, the science list and its upgrades,
// the gold supply and the oil purchase. The state comes from the scenario's "harbour" section:
//   "harbour": {"buildings": [1, 1, 1, 1, 1, 1], "science": [0, 0, 0, 0, 0], "maxScience": 50,
//               "maxBuilding": 30, "supply": 2}
// with those values as the defaults. A supply collected or oil bought changes the shared player
// record (gold; oil and diamonds; the day's counters) by the sample tables, and the record goes
// to the client after the answer, so the HUD and the windows show the new values. The oil
// purchases of a day are those the VIP level's row allows, counted in the record as its window
// counts them. A science's
// next level is paid as the science table prices it (gold, and research items where it asks for
// them); the record and the bag follow the answer. Played, the section stays with the player.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "harbour.pb.h"
#include "player.pb.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

struct HarbourState {
    std::vector<int> buildings{1, 1, 1, 1, 1, 1};
    std::vector<int> science{0, 0, 0, 0, 0};
    int maxScience = 50;
    int maxBuilding = 30;
    int supply = 2;
};

std::vector<int> listOr(const nlohmann::json& j, const char* key, std::vector<int> fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return fallback;
    std::vector<int> out;
    for (const auto& v : *it) out.push_back(v.is_number_integer() ? v.get<int>() : 0);
    return out;
}

HarbourState makeState(const Scenario& sc) {
    HarbourState s;
    const nlohmann::json* section = sectionOf(sc, "harbour");
    if (!section) return s;
    const nlohmann::json& h = *section;
    s.buildings = listOr(h, "buildings", s.buildings);
    s.science = listOr(h, "science", s.science);
    s.maxScience = intOf(h, "maxScience", s.maxScience);
    s.maxBuilding = intOf(h, "maxBuilding", s.maxBuilding);
    s.supply = intOf(h, "supply", s.supply);
    return s;
}

using Store = LazyState<HarbourState, makeState>;

nlohmann::json harbourSection(const HarbourState& s) {
    return {{"buildings", s.buildings}, {"science", s.science},   {"maxScience", s.maxScience},
            {"maxBuilding", s.maxBuilding}, {"supply", s.supply}};
}

// The research item every item price of a science is counted in.
constexpr int kResearchItem = 1005;

// The price of raising a science to a level: gold and research items (0 when the level asks for
// none); nothing when the table has no such level.
struct SciencePrice {
    int gold = 0, items = 0;
};
using SciencePrices = std::map<int, std::array<SciencePrice, 5>>;  // level: science 1 to 5

SciencePrices readSciencePrices() {
    using LibraryManager::intAt;
    SciencePrices out;
    // Steel (id 5) comes first in the file, then the sciences 1 to 4, three columns each.
    static constexpr int kFirstColumn[5] = {5, 8, 11, 14, 2};
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), "scienceData.txt").rows) {
        auto& level = out[intAt(f, 1)];
        for (int id = 1; id <= 5; ++id) {
            const int c = kFirstColumn[id - 1];
            level[static_cast<std::size_t>(id - 1)] = {intAt(f, c), intAt(f, c + 1) != 0 ? intAt(f, c + 2) : 0};
        }
    }
    return out;
}

// Codes: 0 raised and paid; 1 gold short; 2 research items short; 3 at its last level; 4 no such
// science; 5 the next level is above the player's.
int upgradeScience(Server& server, HarbourState& s, int id) {
    if (id < 1 || id > static_cast<int>(s.science.size())) return 4;
    int& level = s.science[static_cast<std::size_t>(id - 1)];
    static LazyTables<SciencePrices, readSciencePrices> prices;
    const auto next = prices.table().find(level + 1);
    if (level >= s.maxScience || next == prices.table().end()) return 3;
    DseUserData& record = playerRecord(server);
    if (level + 1 > record.level()) return 5;
    const SciencePrice& price = next->second[static_cast<std::size_t>(std::min(id, 5) - 1)];
    if (goldOf(&record) < price.gold) return 1;
    if (held(server, kResearchItem) < price.items) return 2;
    addGold(&record, -price.gold);
    if (price.items > 0) give(server, kResearchItem, -price.items);
    ++level;
    return 0;
}

void sendScienceList(Connection& c, const HarbourState& s) {
    auto& list = c.server().make<DseScienceList>(ID_DseScienceList);
    for (int level : s.science) list.add_levels(level);
    c.send(list);
}

constexpr int kOilPerPurchase = 25;

// Column `column` of the first row of a sample table whose column 1 is at least `key`; 0 when none.
int tableValue(const char* file, int key, int column) {
    for (const auto& f : LibraryManager::parse(std::string(Config::CONFIG_PATH), file).rows)
        if (LibraryManager::intAt(f, 1) >= key) return LibraryManager::intAt(f, column);
    return 0;
}

// Gold of one supply, free or paid: the level's base and the military rank's supply privileges,
// raised by the VIP level's percent, rounded up (in thousandths, so that no float rounds it).
long long supplyYield(Server& server, const DseUserData& r) {
    const long long base = tableValue("exp.txt", r.level(), 4);
    const long long percent = tableValue("vip.txt", r.viplevel(), 5);
    const long long milli = base * 1000 + rankBonusMilli(server, "3", base);
    return (milli * (100 + percent) + 99999) / 100000;
}

}  // namespace

void registerHarbourReplies(Server& server) {
    auto store = std::make_shared<Store>();
    // Buildings, sciences and the supply charges stay with the player; the oil purchases are the record's.
    server.keep("harbour", [store, &server] { return harbourSection(store->of(server)); });

    server.on<DceUpgradeBuild>(ID_DceUpgradeBuild, [store](Connection& c, const auto& req) {
        HarbourState& s = store->of(c.server());
        const int id = req.id();
        auto& reply = c.server().make<DseUpgradeBuild>(ID_DseUpgradeBuild);
        reply.set_id(id);
        if (id < 1 || id > static_cast<int>(s.buildings.size())) {
            reply.set_ret(2);
        } else if (s.buildings[static_cast<size_t>(id - 1)] >= s.maxBuilding) {
            reply.set_ret(1);
        } else {
            ++s.buildings[static_cast<size_t>(id - 1)];
            reply.set_ret(0);
        }
        c.send(reply);
    });

    server.on<DceScienceList>(ID_DceScienceList, [store](Connection& c, const auto&) {
        sendScienceList(c, store->of(c.server()));
    });

    // An accepted upgrade is followed by the record and the bag it paid from, then the new
    // science list, which the reply does not carry.
    server.on<DceUpgradeScience>(ID_DceUpgradeScience, [store](Connection& c, const auto& req) {
        HarbourState& s = store->of(c.server());
        auto& reply = c.server().make<DseUpgradeScience>(ID_DseUpgradeScience);
        reply.set_id(req.id());
        reply.set_res(upgradeScience(c.server(), s, req.id()));
        c.send(reply);
        if (reply.res() != 0) return;
        sendAccount(c, true);
        sendScienceList(c, s);
    });

    server.on<DceGetCenterGold>(ID_DceGetCenterGold, [store](Connection& c, const auto& req) {
        HarbourState& s = store->of(c.server());
        const int type = req.type();
        auto& reply = c.server().make<DseGetCenterGold>(ID_DseGetCenterGold);
        reply.set_type(type);
        DseUserData& record = playerRecord(c.server());
        const int price = type == 2 ? tableValue("centerAddData.txt", record.costcashcount() + 1, 2) : 0;
        if (type == 1 && (s.supply <= 0 || record.centergoldcount() <= 0)) {
            reply.set_result(1);
        } else if (type == 2 && record.cash() < price) {
            reply.set_result(3);
        } else {
            if (type == 1) {
                --s.supply;
                record.set_centergoldcount(record.centergoldcount() - 1);
            } else {
                record.set_cash(record.cash() - price);
                record.set_costcashcount(record.costcashcount() + 1);
            }
            addGold(&record, supplyYield(c.server(), record));
            reply.set_result(0);
        }
        c.send(reply);
        if (reply.result() == 0) sendPlayerRecord(c);
    });

    // The player replies answer with the record's charges; the harbour keeps its own count too.
    const Server::Reply record = server.reply(ID_DceCenterRecovery);
    server.on<DceCenterRecovery>(ID_DceCenterRecovery, [store, record](Connection& c, auto& req) {
        HarbourState& s = store->of(c.server());
        if (s.supply < 6) ++s.supply;
        if (record) record(c, req);
    });

    server.on<DceBuyOil>(ID_DceBuyOil, [](Connection& c, const auto&) {
        auto& reply = c.server().make<DseBuyOil>(ID_DseBuyOil);
        DseUserData& record = playerRecord(c.server());
        const int price = tableValue("buyOilData.txt", record.buyoilcount() + 1, 2);
        if (record.buyoilcount() >= tableValue("vip.txt", record.viplevel(), 3)) {
            reply.set_res(3);
        } else if (record.cash() < price) {
            reply.set_res(1);
        } else {
            record.set_cash(record.cash() - price);
            record.set_oil(cappedSum(record.oil(), kOilPerPurchase));
            record.set_buyoilcount(record.buyoilcount() + 1);
            reply.set_res(0);
        }
        c.send(reply);
        if (reply.res() == 0) sendPlayerRecord(c);
    });
}

}  // namespace standin
