// The stand-in's answers to ship growth: the owned blueprints and pieces, the exchange counts,
// composing a blueprint from pieces, exchanging paper for one, researching blueprints into paper,
// building a ship from a blueprint, training a ship and keeping the roll, and upgrading a skill by
// hand or automatically, each checked as a game server would and answered with the result codes
// the client shows. A training rolls the same changes every time (+2 hull, +1 attack, +1 fire
// defence, -1 blast defence a training, within the caps); an upgrade adds 50 proficiency. The blueprints are the ship replies' ("ships" / "papers"), the
// paper and gold the player record's; the pieces and exchange counts come from the scenario's
// "growth" section:
//   "growth": {"pieces": {"101": 12}, "charged": {"3": 2}}

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "player.pb.h"
#include "shipgrowth.pb.h"
#include "ships.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace standin {

namespace {

// Answers the client's requests about blueprints, ship building, training and skills by checking
// each against rows of the data tables and then changing the player's state. Blueprint copies and
// ship fields are reached through the functions in ShipAccount, gold and paper through the player
// record, and items through PlayerAccount. One shared Store holds the piece and exchange counts
// along with the tables. A handler works out a result code, applies costs and gains when the
// checks pass, and sends the code together with the records or lists that changed. The accounts
// have to be filled by the player and ship replies before these answers can have their full
// effect.
struct PaperRowData {
    // A pieceId of 0 or less marks a blueprint that cannot be composed. The quality picks the row
    // of Tables::sale that sets what researching a copy yields.
    int quality = 0, pieceId = 0, pieceCount = 0;
};
// One exchange offer, stored under the id of the blueprint it gives. A chargeType of 2 is paid in
// senior paper, other values in junior paper; count is the price at 100 percent, before
// percentAfter scales it.
struct ChargeRowData {
    int chargeType = 0, count = 0, vipLevel = 0;
};
// Building a ship uses up one copy of the blueprint drawingId and produceCost in gold.
struct ShipCost {
    int drawingId = 0, produceCost = 0;
};

// The cost of one training of a kind. Row 1 has a second role: trainShip takes the item and the
// limits from it for all kinds, while the item count and the currency come from the kind's own
// row.
struct TrainRowData {
    int costItem = 0, costItemCount = 0, costType = 0, costCredit = 0;
    // Caps per ship level, in the order of ShipGrowthFields::train: a limit of 3 lets a level 20
    // ship hold up to 60.
    int limits[4] = {0, 0, 0, 0};
};
// One level of a skill, stored under its skill id; the next level is the row at id + 1. A step
// costs costCount of costItem, and profMax is the proficiency that completes the level.
struct SkillRowData {
    int upLevel = 0, costItem = 0, costCount = 0, profMax = 0;
};

struct Tables {
    std::map<int, TrainRowData> train;
    std::map<int, SkillRowData> skills;
    std::map<int, PaperRowData> papers;
    std::map<int, ChargeRowData> charges;
    std::map<int, int> prices;                // exchange number: percent
    std::map<int, std::pair<int, int>> sale;  // quality: paper kind (1 junior), amount per copy
    std::map<int, ShipCost> ships;
};

// The braced lists fill the structs by position, so their columns must stay in the order of the
// struct's fields. When an id occurs twice in a table, the later row wins.
Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "paperData.txt").rows)
        t.papers[intAt(f, 1)] = {intAt(f, 3), intAt(f, 5), intAt(f, 6)};
    for (const auto& f : LibraryManager::parse(folder, "paperChargeData.txt").rows)
        t.charges[intAt(f, 1)] = {intAt(f, 2), intAt(f, 4), intAt(f, 5)};
    for (const auto& f : LibraryManager::parse(folder, "paperChargeCount.txt").rows) t.prices[intAt(f, 1)] = intAt(f, 2);
    for (const auto& f : LibraryManager::parse(folder, "paperSaleData.txt").rows)
        t.sale[intAt(f, 1)] = {intAt(f, 2), intAt(f, 3)};
    // Column 8 comes before column 6 because ShipCost declares drawingId ahead of produceCost.
    for (const auto& f : LibraryManager::parse(folder, "shipData.txt").rows) t.ships[intAt(f, 1)] = {intAt(f, 8), intAt(f, 6)};
    for (const auto& f : LibraryManager::parse(folder, "trainData.txt").rows) {
        TrainRowData r{intAt(f, 3), intAt(f, 4), intAt(f, 5), intAt(f, 6), {intAt(f, 7), intAt(f, 8), intAt(f, 9), intAt(f, 10)}};
        t.train[intAt(f, 1)] = r;
    }
    for (const auto& f : LibraryManager::parse(folder, "skillData.txt").rows)
        t.skills[intAt(f, 1)] = {intAt(f, 16), intAt(f, 17), intAt(f, 18), intAt(f, 19)};
    return t;
}

// Reads an object such as {"101": 12} into 101 -> 12. A missing key or a value that is not an
// object gives an empty map, and entries whose count is not an integer are skipped.
std::map<int, int> countsOf(const nlohmann::json& section, const char* key) {
    std::map<int, int> out;
    auto it = section.find(key);
    if (it == section.end() || !it->is_object()) return out;
    for (const auto& [id, n] : it->items())
        if (n.is_number_integer()) out[std::atoi(id.c_str())] = n.get<int>();
    return out;
}

// Starts from the scenario's numbers and then changes in place as blueprints are composed and
// exchanged.
struct Counts {
    std::map<int, int> pieces, charged;  // pieces held, exchanges made of each offer
};

Counts makeCounts(const Scenario& sc) {
    const nlohmann::json& section = sectionOr(sc, "growth");
    return {countsOf(section, "pieces"), countsOf(section, "charged")};
}

// of(server) gives the changing counts and table() the rows read from the data files.
struct Store : LazyState<Counts, makeCounts>, LazyTables<Tables, readTables> {};

// Returns a reference in either case, so callers need no check: while the ship replies have not
// filled the accessor, they work on a static map instead of calling an empty std::function, which
// would throw.
std::map<int, int>& papersOf(Server& server) {
    static std::map<int, int> none;
    const auto& get = server.ships().papers;
    return get ? get() : none;
}

void sendPapers(Connection& c) {
    auto& reply = c.server().make<DsePaperList>(ID_DsePaperList);
    for (const auto& [id, count] : papersOf(c.server())) {
        // Lookups with [] elsewhere leave entries at 0 in this map, and copies spent down to 0
        // stay in it too; neither is a blueprint the player holds.
        if (count <= 0) continue;
        PaperData* d = reply.add_paperlist();
        d->set_id(id);
        d->set_count(count);
    }
    c.send(reply);
}

void sendPieces(Connection& c, Store& store) {
    auto& reply = c.server().make<DsePaperPieceList>(ID_DsePaperPieceList);
    // Entries at 0 are sent as well, unlike in the blueprint list, so a piece used up by composing
    // is reported with its new count of 0.
    for (const auto& [id, count] : store.of(c.server()).pieces) {
        PaperPiece* p = reply.add_paperpiecelist();
        p->set_id(id);
        p->set_count(count);
    }
    c.send(reply);
}

void sendCharged(Connection& c, Store& store) {
    auto& reply = c.server().make<DsePaperChargeCount>(ID_DsePaperChargeCount);
    for (const auto& [id, count] : store.of(c.server()).charged) {
        PaperChargeCountData* d = reply.add_paperchargecountdata();
        d->set_id(id);
        d->set_count(count);
    }
    c.send(reply);
}

// The percentage of the exchange after `made` ones, as the client prices it.
int percentAfter(const Tables& t, int made) {
    // Prices are numbered from 1, so the exchange after `made` ones is number made + 1. If that
    // number is missing, the one after it is tried.
    if (auto it = t.prices.find(made + 1); it != t.prices.end()) return it->second;
    if (auto it = t.prices.find(made + 2); it != t.prices.end()) return it->second;
    // Past the table's end the last price of the unbroken run from 1 applies. With 1: 50, 2: 80,
    // 3: 100, made = 0 costs 50 percent and made = 7 costs 100; without a number 1 it is 100.
    int last = 100;
    for (int n = 1; t.prices.count(n); ++n) last = t.prices.at(n);
    return last;
}

// Composes one copy of the blueprint from its pieces; false when they do not suffice.
bool compose(Store& store, Server& server, int id) {
    const Tables& t = store.table();
    auto row = t.papers.find(id);
    if (row == t.papers.end() || row->second.pieceId <= 0) return false;
    // A reference into the store, so the subtraction below changes the kept count. A piece not
    // held before gets an entry at 0.
    int& held = store.of(server).pieces[row->second.pieceId];
    if (held < row->second.pieceCount) return false;
    held -= row->second.pieceCount;
    ++papersOf(server)[id];
    return true;
}

// Codes: 1 pieces short, 2 paper short, 3 VIP level too low, 4 no such offer, 5 nothing to compose.
int charge(Store& store, Server& server, int id, bool wanneng) {
    const Tables& t = store.table();
    if (!wanneng) {
        // Id 0 asks for everything that can be composed; any other id composes a single copy.
        if (id != 0) return compose(store, server, id) ? 0 : 1;
        bool any = false;
        // Goes through the blueprints in ascending id and makes as many copies of each as its
        // pieces allow, so where two share a piece the lower id is served first.
        for (const auto& [paper, row] : t.papers)
            while (compose(store, server, paper)) any = true;
        return any ? 0 : 5;
    }
    auto offer = t.charges.find(id);
    if (offer == t.charges.end()) return 4;
    DseUserData* record = recordOf(server);
    if (!record) return 4;
    if (record->viplevel() < offer->second.vipLevel) return 3;
    int& made = store.of(server).charged[id];
    // Adding 99 before the division rounds the price up: 12 at 30 percent is (360 + 99) / 100 = 4,
    // not 3. The wide type keeps the product from overflowing an int.
    const long long price = (static_cast<long long>(offer->second.count) * percentAfter(t, made) + 99) / 100;
    const bool senior = offer->second.chargeType == 2;
    const long long held = senior ? record->seniorpaper() : record->juniorpaper();
    if (held < price) return 2;
    if (senior) record->set_seniorpaper(static_cast<int>(held - price));
    else record->set_juniorpaper(static_cast<int>(held - price));
    // Counted after the price was worked out, so that the next exchange of this offer moves on to
    // the next percentage.
    ++made;
    ++papersOf(server)[id];
    return 0;
}

// A negative delta makes give() take. Nothing happens while the player replies have not filled the
// account.
void take(Server& server, int item, int count) {
    if (const auto& give = server.account().give) give(item, -count);
}

// Gold is kept as text in the record and has to be parsed. A cost type not listed here counts as 0
// held, so trainShip refuses a positive price in it as currency short.
long long currencyOf(const DseUserData& r, int costType) {
    switch (costType) {
        case 1: return std::atoll(r.gold().c_str());
        case 2: return r.cash();
        case 4: return r.oil();
        default: return 0;
    }
}

// Takes the amount without checking it: the caller must have compared it with currencyOf first.
void spend(Server& server, DseUserData& r, int costType, long long amount) {
    switch (costType) {
        case 1: r.set_gold(std::to_string(std::atoll(r.gold().c_str()) - amount)); break;
        case 2: r.set_cash(static_cast<int>(r.cash() - amount)); break;
        // Oil refills over time, so it goes through spendRefilling, which also sets the next
        // refill when the store was full.
        case 4: spendRefilling(server, Refilling::Oil, static_cast<int>(amount)); break;
        default: break;
    }
}

// Codes: 1 currency short, 2 training items short, 4 every bonus at its cap, 5 no such ship or kind.
int trainShip(Connection& c, Store& store, const std::string& id, int type) {
    const Tables& t = store.table();
    // Types above 3 are the tenfold form of kinds 1 to 3: type 5 is kind 2 done 10 times, at 10
    // times the cost and step.
    const int kind = type > 3 ? type - 3 : type, times = type > 3 ? 10 : 1;
    auto row = t.train.find(kind);
    auto first = t.train.find(1);
    DseUserData* record = recordOf(c.server());
    const auto& edit = c.server().ships().edit;
    if (row == t.train.end() || first == t.train.end() || !record || !edit) return 5;
    const int item = first->second.costItem;
    if (held(c.server(), item) < row->second.costItemCount * times) return 2;
    // Kind 1 is paid in training items alone, whatever its row says about currency.
    const long long credit = kind == 1 ? 0 : static_cast<long long>(row->second.costCredit) * times;
    if (credit > 0 && currencyOf(*record, row->second.costType) < credit) return 1;
    // Stays 5 when edit does not know the ship and so never runs the change.
    int res = 5;
    edit(c, id, [&](ShipGrowthFields& f) {
        int caps[4];
        bool full = true;
        for (int i = 0; i < 4; ++i) {
            // The cap grows with the ship's level and uses row 1's limits for all kinds.
            caps[i] = f.level * first->second.limits[i];
            full = full && f.train[i] == caps[i];
        }
        if (full) {
            res = 4;
            return;
        }
        const int step[] = {2, 1, 1, -1};
        for (int i = 0; i < 4; ++i) {
            // Keeps the result between 0 and the cap and stores just the real difference as the
            // roll. With a cap of 60, a hull bonus of 55 trained ten times would reach 75, so the
            // roll is +5; a last bonus of 4 would fall to -6, so its roll is -4. The bonuses
            // themselves change when the roll is saved.
            const int to = std::clamp(f.train[i] + step[i] * times, 0, caps[i]);
            f.last[i] = to - f.train[i];
        }
        res = 0;
    });
    // Items and currency are taken after this point, so a refused training costs nothing.
    if (res != 0) return res;
    take(c.server(), item, row->second.costItemCount * times);
    if (credit > 0) spend(c.server(), *record, row->second.costType, credit);
    sendBag(c);
    sendRecord(c);
    return 0;
}

// The result code, the items spent and the proficiency gained over all steps of one request. The 4
// doubles as "nothing decided yet" while upgradeSkill runs its checks.
struct Upgrade {
    int res = 4, cost = 0, prof = 0;
};

// Codes: 0 a new level, -1 proficiency added, 1 at the top level, 2 no cost, 3 material short,
// 4 no such ship or skill.
Upgrade upgradeSkill(Connection& c, Store& store, const std::string& id, int skillId, bool byauto) {
    const Tables& t = store.table();
    Upgrade u;
    const auto& edit = c.server().ships().edit;
    if (!edit) return u;
    constexpr int kProf = 50;
    edit(c, id, [&](ShipGrowthFields& f) {
        // Finds which of the ship's three skills is meant, -1 for none of them. Id 0 is turned
        // away on the next line, since a slot without a skill holds 0 and would match.
        const int slot = f.skills[0] == skillId ? 0 : f.skills[1] == skillId ? 1 : f.skills[2] == skillId ? 2 : -1;
        auto row = slot < 0 || skillId == 0 ? t.skills.end() : t.skills.find(skillId);
        if (row == t.skills.end()) return;
        const SkillRowData& r = row->second;
        // A level can be left only if the table has a row for the next one; otherwise the upgrade
        // would store an id without a row.
        if (r.upLevel < 0 || !t.skills.count(skillId + 1)) u.res = 1;
        else if (r.costCount <= 0) u.res = 2;
        else if (held(c.server(), r.costItem) < r.costCount) u.res = 3;
        if (u.res != 4) return;
        // By hand one upgrade; automatically until the level is reached or the material runs out.
        u.res = -1;
        // The checks above made sure of material for the first step; the loop condition checks
        // again before each further one. With profMax 120, 30 proficiency and 2 items a step, the
        // automatic form goes 80, 130, reaches the level and stops, having spent 4 items and
        // reported 100 proficiency.
        do {
            take(c.server(), r.costItem, r.costCount);
            u.cost += r.costCount;
            u.prof += kProf;
            f.prof[slot] += kProf;
            if (f.prof[slot] >= r.profMax) {
                f.skills[slot] = skillId + 1;
                // The new level starts from 0; proficiency beyond profMax is not carried over.
                f.prof[slot] = 0;
                u.res = 0;
            }
        } while (byauto && u.res != 0 && held(c.server(), r.costItem) >= r.costCount);
    });
    // A refused upgrade leaves cost at 0, and then the bag has not changed.
    if (u.cost > 0) sendBag(c);
    return u;
}

}  // namespace

void registerShipGrowthReplies(Server& server) {
    // The handlers that capture this pointer share one set of counts, and their copies keep it
    // alive after this function returns.
    auto store = std::make_shared<Store>();
    server.on<DcePaperList>(ID_DcePaperList, [](Connection& c, const auto&) { sendPapers(c); });
    server.on<DcePaperPieceList>(ID_DcePaperPieceList, [store](Connection& c, const auto&) { sendPieces(c, *store); });
    server.on<DcePaperChargeCount>(ID_DcePaperChargeCount, [store](Connection& c, const auto&) {
        sendCharged(c, *store);
    });

    server.on<DceChargePaper>(ID_DceChargePaper, [store](Connection& c, const auto& req) {
        const int res = charge(*store, c.server(), req.id(), req.wanneng());
        auto& reply = c.server().make<DseChargePaper>(ID_DseChargePaper);
        reply.set_id(req.id());
        reply.set_res(res);
        reply.set_wanneng(req.wanneng());
        // Read after charge() ran, so a successful exchange is already included. An id without
        // exchanges reports 0 and gains an entry in the map.
        reply.set_count(store->of(c.server()).charged[req.id()]);
        c.send(reply);
        // An exchange changed the paper on the record, a composition the pieces; both added
        // blueprint copies, so the blueprint list follows either way.
        if (res == 0) {
            if (req.wanneng()) sendRecord(c);
            else sendPieces(c, *store);
            sendPapers(c);
        }
        platform::Log::writef("standin: charge paper {} {}: {}", req.id(), req.wanneng() ? "exchange" : "compose", res);
    });

    // Codes: 1 more copies asked than held (nothing is researched then).
    server.on<DceSalePaper>(ID_DceSalePaper, [store](Connection& c, const auto& req) {
        const Tables& t = store->table();
        auto& papers = papersOf(c.server());
        int res = 0;
        // The whole list is checked before anything is taken, so that one entry asking too much
        // leaves the others untouched.
        for (const PaperData& d : req.paperlist())
            if (d.count() < 0 || papers[d.id()] < d.count()) res = 1;
        DseUserData* record = recordOf(c.server());
        if (res == 0 && record) {
            for (const PaperData& d : req.paperlist()) {
                if (d.count() == 0) continue;
                papers[d.id()] -= d.count();
                auto row = t.papers.find(d.id());
                auto sale = row == t.papers.end() ? t.sale.end() : t.sale.find(row->second.quality);
                // The copies are already gone here: a blueprint without a table row or a research
                // price is used up and yields no paper.
                if (sale == t.sale.end()) continue;
                // Three copies at 10 paper each give 30, added to junior paper for kind 1 and to
                // senior paper for other kinds.
                const int gained = d.count() * sale->second.second;
                if (sale->second.first == 1) record->set_juniorpaper(cappedSum(record->juniorpaper(), gained));
                else record->set_seniorpaper(cappedSum(record->seniorpaper(), gained));
            }
        }
        sendRes<DseSalePaper>(c, ID_DseSalePaper, res);
        if (res == 0) {
            sendRecord(c);
            sendPapers(c);
        }
        platform::Log::writef("standin: research {} blueprints: {}", req.paperlist_size(), res);
    });

    // Codes: 1 no copy of the ship's blueprint, 2 the name is taken, 3 gold short, 5 no such ship.
    server.on<DceCreateShip>(ID_DceCreateShip, [store](Connection& c, const auto& req) {
        const Tables& t = store->table();
        auto& papers = papersOf(c.server());
        DseUserData* record = recordOf(c.server());
        const auto ship = t.ships.find(req.shipid());
        const ShipAccount& ships = c.server().ships();
        int res = 0;
        // Has to come first: the checks after it use the ship's row and the record, which exist
        // only once this one has passed.
        if (ship == t.ships.end() || !record || !ships.addShip) res = 5;
        else if (papers[ship->second.drawingId] < 1) res = 1;
        else if (ships.nameTaken && ships.nameTaken(req.name())) res = 2;
        else if (std::atoll(record->gold().c_str()) < ship->second.produceCost) res = 3;
        if (res == 0) {
            // At least one copy is there, as the checks above showed, so the count cannot fall
            // below 0.
            --papers[ship->second.drawingId];
            record->set_gold(std::to_string(std::atoll(record->gold().c_str()) - ship->second.produceCost));
            ships.addShip(req.shipid(), req.name());
        }
        sendRes<DseCreateShip>(c, ID_DseCreateShip, res);
        if (res == 0) {
            sendRecord(c);
            if (ships.sendShips) ships.sendShips(c);
            sendPapers(c);
        }
        platform::Log::writef("standin: create ship {}: {}", req.shipid(), res);
    });

    server.on<DceTrain>(ID_DceTrain, [store](Connection& c, const auto& req) {
        // On success the ship's update, the bag and the record are sent from inside this call,
        // ahead of the answer built below.
        const int res = trainShip(c, *store, req.shipid(), req.type());
        auto& reply = c.server().make<DseTrain>(ID_DseTrain);
        reply.set_type(req.type());
        reply.set_res(res);
        reply.set_shipid(req.shipid());
        c.send(reply);
        platform::Log::writef("standin: train {} kind {}: {}", req.shipid(), req.type(), res);
    });

    // No reply of its own: the ship's update carries the kept (or dropped) roll.
    server.on<DceSaveTrain>(ID_DceSaveTrain, [](Connection& c, const auto& req) {
        const auto& edit = c.server().ships().edit;
        if (!edit) return;
        edit(c, req.shipid(), [&req](ShipGrowthFields& f) {
            for (int i = 0; i < 4; ++i) {
                // The roll was already fitted to the caps when it was made, so it is added as it
                // is. Clearing it afterwards means that a repeated save adds nothing.
                if (req.save()) f.train[i] += f.last[i];
                f.last[i] = 0;
            }
        });
    });

    server.on<DceUpgradeSkill>(ID_DceUpgradeSkill, [store](Connection& c, const auto& req) {
        // The ship's update and the changed bag are sent inside this call, before the answer with
        // the totals.
        const Upgrade u = upgradeSkill(c, *store, req.shipid(), req.skillid(), req.byauto());
        auto& reply = c.server().make<DseUpgradeSkill>(ID_DseUpgradeSkill);
        reply.set_shipid(req.shipid());
        reply.set_skillid(req.skillid());
        reply.set_byauto(req.byauto());
        reply.set_res(u.res);
        reply.set_costprop(u.cost);
        reply.set_getprof(u.prof);
        c.send(reply);
        platform::Log::writef("standin: upgrade skill {} of {}: {}", req.skillid(), req.shipid(), u.res);
    });

    // A remould spends blueprint copies: the client hears of its blueprints again.
    server.watch(ID_DseRemouldShip, [](Connection& c, const google::protobuf::Message& sent) {
        // The watch runs after the remould answer is queued, so the blueprint list reaches the
        // client behind it; a remould that was refused sends no list.
        const auto* reply = dynamic_cast<const DseRemouldShip*>(&sent);
        if (reply && reply->res() == 0) sendPapers(c);
    });
}

}  // namespace standin
