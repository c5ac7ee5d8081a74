// The stand-in's answers to the ship parts: the part list, fitting and taking off, upgrades with
// gold, remoulds with technology points, resolving and restoring, each checked as a game server
// would and answered with the result codes the client shows. The state comes from the scenario's
// "parts" section:
//   "parts": {"list": [{"id": "p1", "partsid": 101, "upgradelevel": 3, "remouldlevel": 1,
//                       "point": 20, "upgradegold": 300}],
//             "fitted": {"501": ["p1", "0", "0", "0"]}}
// "fitted" gives a ship's four part slots by part type. Gold, diamonds and technology points are
// the player record's. A fitted part adds its main value and its remould bonus to its ship's
// figures (partBonus), so a fit, a removal, or an upgrade or remould of a fitted part sends the
// ship's new record, and the player record with the fleet power it moves. What a request changes
// goes out before its result, as the client expects: the ship, then the player record (which the
// part screens read when the part's news refreshes them), then the part (DseUpdateParts); a
// resolved part leaves with DseDelParts before the result. A part made elsewhere (composed from
// plunder pieces) joins the list with a DseAddParts push. The parts and what is fitted where stay
// with the player as play left them.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"

#include "common.pb.h"
#include "lineup.pb.h"
#include "parts.pb.h"
#include "player.pb.h"
#include "ships.pb.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin {

namespace {

constexpr int kRestorePrice = 50;
constexpr double kRefundShare = 0.8;

struct PartRowData {
    int type = 0, equipfor = 0, quality = 0;
    int mainKind = 0, remouldKind = 0, basic = 0;
    double perLevel = 0;
    std::vector<int> remouldValue, remouldCost;
};
struct Tables {
    std::map<int, PartRowData> parts;
    std::map<int, std::vector<std::vector<int>>> upgrade;  // level: by quality, by type
    std::map<int, int> shipType;                           // ship row: type
};

Tables readTables() {
    using LibraryManager::intAt;
    using LibraryManager::listAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    const auto ints = [](const std::vector<std::string>& list) {
        std::vector<int> out;
        for (const auto& s : list) out.push_back(std::atoi(s.c_str()));
        return out;
    };
    for (const auto& f : LibraryManager::parse(folder, "parts.txt").rows) {
        PartRowData r;
        r.type = intAt(f, 3);
        r.equipfor = intAt(f, 4);
        r.quality = intAt(f, 5);
        r.mainKind = intAt(f, 6);
        r.perLevel = LibraryManager::numberAt(f, 7);
        r.remouldKind = intAt(f, 8);
        r.remouldValue = ints(listAt(f, 9));
        r.remouldCost = ints(listAt(f, 10));
        r.basic = intAt(f, 14);
        t.parts[intAt(f, 1)] = r;
    }
    for (const auto& f : LibraryManager::parse(folder, "partsUpgradeData.txt").rows) {
        std::vector<std::vector<int>> byQuality;
        for (int q = 0; q < 6; ++q) byQuality.push_back(ints(listAt(f, 2 + q)));
        t.upgrade[intAt(f, 1)] = byQuality;
    }
    for (const auto& f : LibraryManager::parse(folder, "shipData.txt").rows) t.shipType[intAt(f, 1)] = intAt(f, 3);
    return t;
}

struct PartState {
    std::vector<PartsData> parts;
    std::map<std::string, int> shipRows;      // owned ship server id: ship row
    std::vector<std::string> fleet;           // the fleet's slots as last sent
};

PartState makeState(const Scenario& sc) {
    PartState s;
    if (const nlohmann::json* sec = sectionOf(sc, "parts"))
        if (auto list = sec->find("list"); list != sec->end() && list->is_array())
            for (const auto& e : *list) {
                if (!e.is_object()) continue;
                PartsData p;
                p.set_id(textOf(e, "id"));
                p.set_partsid(intOf(e, "partsid"));
                p.set_upgradelevel(std::max(1, intOf(e, "upgradelevel")));
                p.set_remouldlevel(intOf(e, "remouldlevel"));
                p.set_point(intOf(e, "point"));
                p.set_upgradegold(intOf(e, "upgradegold"));
                s.parts.push_back(p);
            }
    if (const nlohmann::json* ships = sectionOf(sc, "ships")) {
        if (auto list = ships->find("list"); list != ships->end() && list->is_array())
            for (const auto& e : *list)
                if (e.is_object()) s.shipRows[textOf(e, "id")] = intOf(e, "shipid");
        s.fleet = idsOf(*ships, "fleet");
    }
    return s;
}

// The parts are the server's one list, which a composed part joins too.
struct Store : LazyTables<Tables, readTables> {
    static PartState& of(Server& server) {
        return server.shared<PartState>("parts", [&server] { return makeState(server.scenario()); });
    }
};

PartsData* find(PartState& s, const std::string& id) {
    for (auto& p : s.parts)
        if (p.id() == id) return &p;
    return nullptr;
}

// The ship whose slots hold the part, or "".
std::string fittedShip(Server& server, const std::string& id) {
    for (const auto& [ship, slots] : fittedParts(server))
        if (std::find(slots.begin(), slots.end(), id) != slots.end()) return ship;
    return {};
}

int upgradeCost(const Tables& t, int level, int quality, int type) {
    auto row = t.upgrade.find(level);
    if (row == t.upgrade.end() || quality < 1 || quality > 6) return -1;
    const auto& list = row->second[static_cast<size_t>(quality - 1)];
    return type >= 1 && type <= static_cast<int>(list.size()) ? list[static_cast<size_t>(type - 1)] : -1;
}

void sendUpdate(Connection& c, const PartsData& p) {
    auto& m = c.server().make<DseUpdateParts>(ID_DseUpdateParts);
    *m.mutable_parts() = p;
    c.send(m);
}

// The list and the fitted slots in the form makeState and fittedParts read.
nlohmann::json listSection(const PartState& s) {
    nlohmann::json out = nlohmann::json::array();
    for (const PartsData& p : s.parts)
        out.push_back({{"id", p.id()},
                       {"partsid", p.partsid()},
                       {"upgradelevel", p.upgradelevel()},
                       {"remouldlevel", p.remouldlevel()},
                       {"point", p.point()},
                       {"upgradegold", p.upgradegold()}});
    return out;
}

// The kinds and amounts the parts fitted to the ship add: each part's main value at its upgrade
// level, and its remould bonus (hundredths of a percent) at its remould level.
std::map<int, double> bonusOf(Server& server, Store& store, const std::string& ship) {
    std::map<int, double> out;
    const auto fitted = fittedParts(server).find(ship);
    if (fitted == fittedParts(server).end()) return out;
    PartState& s = store.of(server);
    const Tables& t = store.table();
    for (const std::string& id : fitted->second) {
        const PartsData* part = id == "0" ? nullptr : find(s, id);
        const auto row = part ? t.parts.find(part->partsid()) : t.parts.end();
        if (row == t.parts.end()) continue;
        const PartRowData& r = row->second;
        out[r.mainKind] += std::floor(r.basic + r.perLevel * (std::max(1, part->upgradelevel()) - 1));
        const int remould = part->remouldlevel();
        if (remould > 0 && remould <= static_cast<int>(r.remouldValue.size()))
            out[r.remouldKind] += r.remouldValue[static_cast<size_t>(remould - 1)];
    }
    return out;
}

// The ship's new figures, and the fleet power they move, once its parts changed.
void refit(Connection& c, const std::string& ship) {
    if (ship.empty() || ship == "0") return;
    if (const auto& edit = c.server().ships().edit) edit(c, ship, [](ShipGrowthFields&) {});
}

}  // namespace

std::string addPart(Connection& c, int partsid) {
    PartState& s = Store::of(c.server());
    int n = static_cast<int>(s.parts.size()) + 1;
    while (find(s, "p" + std::to_string(n))) ++n;
    PartsData& p = s.parts.emplace_back();
    p.set_id("p" + std::to_string(n));
    p.set_partsid(partsid);
    p.set_upgradelevel(1);
    p.set_remouldlevel(0);
    p.set_point(0);
    p.set_upgradegold(0);
    auto& m = c.server().make<DseAddParts>(ID_DseAddParts);
    *m.mutable_parts() = p;
    c.send(m);
    return p.id();
}

FittedParts& fittedParts(Server& server) {
    return server.shared<FittedParts>("fittedParts", [&server] {
        FittedParts f;
        if (const nlohmann::json* sec = sectionOf(server.scenario(), "parts"))
            if (auto fitted = sec->find("fitted"); fitted != sec->end() && fitted->is_object())
                for (const auto& [ship, slots] : fitted->items()) {
                    std::vector<std::string> four(4, "0");
                    if (slots.is_array())
                        for (size_t i = 0; i < 4 && i < slots.size(); ++i)
                            if (slots[i].is_string()) four[i] = slots[i].get<std::string>();
                    f[ship] = four;
                }
        return f;
    });
}

PartBonus& partBonus(Server& server) {
    return server.shared<PartBonus>("parts.bonus", [] { return PartBonus{}; });
}

void registerPartReplies(Server& server) {
    auto store = std::make_shared<Store>();
    Server* at = &server;
    server.keep("parts.list", [at] { return listSection(Store::of(*at)); });
    server.keep("parts.fitted", [at] {
        nlohmann::json fitted = nlohmann::json::object();
        for (const auto& [ship, slots] : fittedParts(*at)) fitted[ship] = slots;
        return fitted;
    });
    partBonus(server) = [store, &server](const std::string& ship) { return bonusOf(server, *store, ship); };

    // The fleet's slots as the ship replies last sent them, for the slot of a fit.
    server.watch(ID_DseSoldierList, [store](Connection& c, const google::protobuf::Message& sent) {
        const auto& m = dynamic_cast<const DseSoldierList&>(sent);
        PartState& s = store->of(c.server());
        s.fleet.clear();
        for (const auto& slot : m.soldierlist()) s.fleet.push_back(slot.shipid());
    });
    server.watch(ID_DseShipList, [store](Connection& c, const google::protobuf::Message& sent) {
        const auto& m = dynamic_cast<const DseShipList&>(sent);
        PartState& s = store->of(c.server());
        for (const auto& ship : m.shiplist()) s.shipRows[ship.id()] = ship.shipid();
    });

    server.on<DcePartsList>(ID_DcePartsList, [store](Connection& c, const auto&) {
        auto& reply = c.server().make<DsePartsList>(ID_DsePartsList);
        for (const auto& p : store->of(c.server()).parts) *reply.mutable_parts()->add_list() = p;
        c.send(reply);
    });

    // Codes: 1 no such part, 2 it does not fit the ship, 3 no ship in the slot, 4 not the
    // player's (a part of another kind of slot).
    server.on<DceEquipParts>(ID_DceEquipParts, [store](Connection& c, const auto& req) {
        PartState& s = store->of(c.server());
        const Tables& t = store->table();
        auto& reply = c.server().make<DseEquipParts>(ID_DseEquipParts);
        reply.set_partsid(req.partsid());
        reply.set_pos(req.pos());
        const PartsData* part = find(s, req.partsid());
        const auto row = part ? t.parts.find(part->partsid()) : t.parts.end();
        const std::string ship = req.pos() >= 0 && req.pos() < static_cast<int>(s.fleet.size())
                                     ? s.fleet[static_cast<size_t>(req.pos())] : std::string("0");
        const auto shipRow = s.shipRows.find(ship);
        const int shipType = shipRow != s.shipRows.end() && t.shipType.count(shipRow->second)
                                 ? t.shipType.at(shipRow->second) : 0;
        int res = 0;
        if (!part || row == t.parts.end()) res = 1;
        else if (ship.empty() || ship == "0") res = 3;
        else if (row->second.type < 1 || row->second.type > 4) res = 4;
        else if (shipType < 1 || (row->second.equipfor & (1 << (shipType - 1))) == 0) res = 2;
        if (res == 0) {
            FittedParts& fitted = fittedParts(c.server());
            // A part on another ship moves to this one.
            const std::string before = fittedShip(c.server(), req.partsid());
            for (auto& [other, slots] : fitted)
                for (auto& id : slots)
                    if (id == req.partsid()) id = "0";
            auto& slots = fitted[ship];
            if (slots.size() < 4) slots.resize(4, "0");
            reply.set_oldpartid(slots[static_cast<size_t>(row->second.type - 1)]);
            slots[static_cast<size_t>(row->second.type - 1)] = req.partsid();
            if (before != ship) refit(c, before);
            refit(c, ship);
        }
        reply.set_res(res);
        c.send(reply);
    });

    // Code 1: the part is not on the ship of that slot.
    server.on<DceUnEquipParts>(ID_DceUnEquipParts, [store](Connection& c, const auto& req) {
        PartState& s = store->of(c.server());
        auto& reply = c.server().make<DseUnEquipParts>(ID_DseUnEquipParts);
        reply.set_partsid(req.partsid());
        reply.set_pos(req.pos());
        const std::string ship = req.pos() >= 0 && req.pos() < static_cast<int>(s.fleet.size())
                                     ? s.fleet[static_cast<size_t>(req.pos())] : std::string();
        FittedParts& fitted = fittedParts(c.server());
        int res = 1;
        if (auto it = fitted.find(ship); it != fitted.end())
            for (auto& id : it->second)
                if (id == req.partsid()) {
                    id = "0";
                    res = 0;
                }
        if (res == 0) refit(c, ship);
        reply.set_res(res);
        c.send(reply);
    });

    // Codes: 1 no such part or no further level, 2 three times the player's level reached,
    // 3 too little gold. "all" buys levels while the gold and the cap allow.
    server.on<DceUpgradeParts>(ID_DceUpgradeParts, [store](Connection& c, const auto& req) {
        PartState& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseUpgradeParts>(ID_DseUpgradeParts);
        reply.set_id(req.id());
        reply.set_all(req.all());
        PartsData* part = find(s, req.id());
        const auto row = part ? t.parts.find(part->partsid()) : t.parts.end();
        int res = 0, gained = 0;
        if (!part || row == t.parts.end()) res = 1;
        while (res == 0) {
            const int level = part->upgradelevel();
            const int cost = upgradeCost(t, level + 1, row->second.quality, row->second.type);
            int refuse = 0;
            if (level >= 3 * record.level()) refuse = 2;
            else if (cost < 0) refuse = 1;
            else if (cost > goldOf(&record)) refuse = 3;
            if (refuse != 0) {
                if (gained == 0) res = refuse;
                break;
            }
            addGold(&record, -cost);
            part->set_upgradelevel(level + 1);
            part->set_upgradegold(part->upgradegold() + cost);
            reply.add_addlist(level + 1);
            ++gained;
            if (!req.all()) break;
        }
        if (res == 0) {
            refit(c, fittedShip(c.server(), part->id()));
            sendPlayerRecord(c);
            sendUpdate(c, *part);
        }
        reply.set_res(res);
        c.send(reply);
    });

    // Codes: 1 no such part, 2 the highest remould level, 3 too few technology points.
    server.on<DceRemouldParts>(ID_DceRemouldParts, [store](Connection& c, const auto& req) {
        PartState& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseRemouldParts>(ID_DseRemouldParts);
        reply.set_id(req.id());
        reply.set_all(false);
        PartsData* part = find(s, req.id());
        const auto row = part ? t.parts.find(part->partsid()) : t.parts.end();
        int res = 0;
        if (!part || row == t.parts.end()) {
            res = 1;
        } else {
            const auto& costs = row->second.remouldCost;
            const size_t next = static_cast<size_t>(part->remouldlevel());
            if (next >= costs.size()) res = 2;
            else if (costs[next] > record.techpoints()) res = 3;
            else {
                record.set_techpoints(record.techpoints() - costs[next]);
                part->set_remouldlevel(part->remouldlevel() + 1);
                part->set_point(part->point() + costs[next]);
            }
        }
        if (res == 0) {
            refit(c, fittedShip(c.server(), part->id()));
            sendPlayerRecord(c);
            sendUpdate(c, *part);
        }
        reply.set_res(res);
        c.send(reply);
    });

    // Fitted or unknown parts are skipped; the others go with a share of their gold and points.
    server.on<DceDecomposeParts>(ID_DceDecomposeParts, [store](Connection& c, const auto& req) {
        PartState& s = store->of(c.server());
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseDecomposeParts>(ID_DseDecomposeParts);
        reply.set_type(req.type());
        double gold = 0, points = 0;
        std::vector<std::string> gone;
        for (const auto& id : req.partsidlist()) {
            const PartsData* part = find(s, id);
            if (!part || !fittedShip(c.server(), id).empty()) continue;
            gold += part->upgradegold() * kRefundShare;
            points += part->point() * kRefundShare;
            gone.push_back(id);
        }
        for (const auto& id : gone) {
            s.parts.erase(std::remove_if(s.parts.begin(), s.parts.end(), [&](const PartsData& p) { return p.id() == id; }),
                          s.parts.end());
            auto& del = c.server().make<DseDelParts>(ID_DseDelParts);
            del.set_partsid(id);
            c.send(del);
            reply.add_partsidlist(id);
        }
        addGold(&record, static_cast<long long>(std::floor(gold)));
        record.set_techpoints(cappedSum(record.techpoints(), static_cast<long long>(std::floor(points))));
        reply.set_res(gone.empty() ? 1 : 0);
        c.send(reply);
        if (!gone.empty()) sendPlayerRecord(c);
    });

    const auto restorable = [](Server& server, const PartsData* p) {
        return p && fittedShip(server, p->id()).empty() && (p->upgradelevel() > 1 || p->remouldlevel() > 0);
    };

    server.on<DceReductionPartsInfo>(ID_DceReductionPartsInfo, [store, restorable](Connection& c, const auto& req) {
        const PartsData* part = find(store->of(c.server()), req.partid());
        auto& reply = c.server().make<DseReductionPartsInfo>(ID_DseReductionPartsInfo);
        reply.set_sucess(restorable(c.server(), part));
        if (part) {
            reply.set_cash(static_cast<int>(part->upgradegold() * kRefundShare));
            reply.set_points(static_cast<int>(part->point() * kRefundShare));
            reply.set_itemid(part->partsid());
        }
        c.send(reply);
    });

    // Codes: 1 too few diamonds, 2 nothing to restore, 3 the part is fitted.
    server.on<DceReductionParts>(ID_DceReductionParts, [store](Connection& c, const auto& req) {
        PartsData* part = find(store->of(c.server()), req.partid());
        DseUserData& record = playerRecord(c.server());
        auto& reply = c.server().make<DseReductionParts>(ID_DseReductionParts);
        int res = 0;
        if (record.cash() < kRestorePrice) res = 1;
        else if (!part || (part->upgradelevel() <= 1 && part->remouldlevel() <= 0)) res = 2;
        else if (!fittedShip(c.server(), part->id()).empty()) res = 3;
        if (res == 0) {
            const int gold = static_cast<int>(part->upgradegold() * kRefundShare);
            const int points = static_cast<int>(part->point() * kRefundShare);
            record.set_cash(record.cash() - kRestorePrice);
            addGold(&record, gold);
            record.set_techpoints(cappedSum(record.techpoints(), points));
            part->set_upgradelevel(1);
            part->set_remouldlevel(0);
            part->set_point(0);
            part->set_upgradegold(0);
            sendUpdate(c, *part);
            reply.set_gold(gold);
            reply.set_point(points);
        }
        reply.set_sucess(res);
        c.send(reply);
        if (res == 0) sendPlayerRecord(c);
    });
}

}  // namespace standin
