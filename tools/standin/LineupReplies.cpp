// The stand-in's answers to the line-up: the flagship, quick equip, the saved line-up, another
// player's fleet and the formations, each checked as a game server would. The state comes from the
// scenario's "lineup" section:
//   "lineup": {"formations": [{"id": 1, "level": 3}], "star": 2, "selected": 1,
//              "others": {"20000017": {"level": 45, "captain": "v1",
//                          "ships": [{"id": "v1", "shipid": 20505, "level": 40, "name": "Dauntless",
//                                     "parts": [{"id": "q1", "partsid": 103, "upgradelevel": 4}],
//                                     "souls": [{"id": "w1", "soulid": 30601, "point": 1200}],
//                                     "captain": {"id": 5021, "upgradelevel": 20, "promotelevel": 2}}]}}}
// The fleet and its flagship are the ship replies' (Server::ships()); the fitted parts the part
// replies' (fittedParts); gold and the formation manuals the player record's and the bag's.

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "common.pb.h"
#include "lineup.pb.h"
#include "parts.pb.h"
#include "player.pb.h"
#include "ships.pb.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace standin {

namespace {

// Answers the line-up requests from three sources: tables read from the config folder, a
// per-server LineupState built from the scenario, and the fleet and fitted parts that the ship and
// part replies own. Most handlers follow one course: look up the state, settle a result code,
// change the state when the code allows it, and send the reply. Where the change shows elsewhere,
// the fleet, the record, the bag or the formation list goes out as well. Quick equip also depends
// on a watcher that notes each part list as it is sent, so it picks from the parts last listed.
constexpr int kSlots = 8;
constexpr int kManualItem = 1261;
constexpr int kLevelUpLevel = 30;

// The equipfor field is a bit mask over ship types, with bit shipType - 1 standing for a type: a
// value of 5 has bits 0 and 2 set and so fits types 1 and 3.
struct PartRow {
    int type = 0, equipfor = 0, quality = 0;
};
// A leaderSkill of -1 marks a ship that cannot be made flagship. It is the same value as
// skills[2], held under its own name for that check.
struct ShipRowData {
    int shipType = 0, leaderSkill = 0;
    // The rate of the stat at index i stands at i + 5, which is how fillScout pairs them.
    int stats[10] = {};  // hp, fire, explosion, fire def, explosion def, then their rates
    int skills[3] = {};
};
struct Tables {
    std::map<int, PartRow> parts;
    std::map<int, ShipRowData> ships;
    // The key is the level being reached, not the one being left: going from 3 to 4 costs what
    // stands under 4. A level without a row above it is therefore the top.
    std::map<int, std::pair<int, long long>> levels;  // formation level: manuals, gold
};

// Builds the lookup maps keyed by column 1 of each file. Rows are assigned by key, so of two rows
// with the same key the later one stands.
Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "parts.txt").rows)
        t.parts[intAt(f, 1)] = {intAt(f, 3), intAt(f, 4), intAt(f, 5)};
    for (const auto& f : LibraryManager::parse(folder, "shipData.txt").rows) {
        ShipRowData r;
        r.shipType = intAt(f, 3);
        // Columns 12 to 16 are the base values and 17 to 21 their rates, so hp is column 12 and
        // its rate column 17.
        for (int i = 0; i < 10; ++i) r.stats[i] = intAt(f, 12 + i);
        for (int i = 0; i < 3; ++i) r.skills[i] = intAt(f, 27 + i);
        r.leaderSkill = r.skills[2];
        t.ships[intAt(f, 1)] = r;
    }
    for (const auto& f : LibraryManager::parse(folder, "manualupdate.txt").rows)
        t.levels[intAt(f, 1)] = {intAt(f, 2), LibraryManager::wholeAt(f, 3)};
    return t;
}

// The ships stay as the scenario's JSON and are turned into messages by fillScout at each
// scouting.
struct Other {
    int level = 1;
    std::string captain;
    nlohmann::json ships = nlohmann::json::array();
};

// Formations sit in an ordered map, so sendInfo lists them by rising id whatever order the
// scenario gave. The choose and level-up handlers change this state in place; partRows starts
// empty and is filled by the part list watcher.
struct LineupState {
    std::map<int, int> formations;  // id: level
    int star = 0;
    int selected = 0;
    std::map<std::string, Other> others;
    std::map<std::string, int> partRows;  // part id: its row, as the part list went out
};

// A scenario without the section yields the defaults: no formations, star 0, nothing selected, no
// other players. Formation entries without a positive id are passed over, a level below 1 is
// raised to 1, and a repeated id keeps its last level.
LineupState makeState(const Scenario& sc) {
    LineupState s;
    const nlohmann::json* section = sectionOf(sc, "lineup");
    if (!section) return s;
    const nlohmann::json& j = *section;
    if (auto list = j.find("formations"); list != j.end() && list->is_array())
        for (const auto& f : *list)
            if (f.is_object() && intOf(f, "id") > 0) s.formations[intOf(f, "id")] = std::max(1, intOf(f, "level", 1));
    s.star = intOf(j, "star");
    s.selected = intOf(j, "selected");
    if (auto others = j.find("others"); others != j.end() && others->is_object())
        for (const auto& [uid, o] : others->items()) {
            if (!o.is_object()) continue;
            Other other;
            other.level = intOf(o, "level", 1);
            other.captain = textOf(o, "captain");
            if (auto ships = o.find("ships"); ships != o.end() && ships->is_array()) other.ships = *ships;
            s.others[uid] = other;
        }
    return s;
}

// Joins the two things the handlers need: of(server) gives the changing state, table() the rows
// read from the config files.
struct Store : LazyState<LineupState, makeState>, LazyTables<Tables, readTables> {};

void sendInfo(Connection& c, LineupState& s) {
    auto& m = c.server().make<DseShipFormationInfo>(ID_DseShipFormationInfo);
    for (const auto& [id, level] : s.formations) {
        FormationUnit* u = m.add_data();
        u->set_id(id);
        u->set_level(level);
    }
    m.set_starlevel(s.star);
    m.set_selectformation(s.selected);
    c.send(m);
}

// The rate is in tenths per level above the first, so level 1 gives the base itself. The division
// comes last and drops the fraction: base 100, rate 25, level 4 gives 100 + 75 / 10 = 107, where
// dividing the rate first would give 106.
int stat(int base, int rate, int level) { return base + rate * (level - 1) / 10; }

// Turns one ship of the scenario into the scouting message. A ship whose shipid has no table row
// still goes out with its id, level, name, parts and medals, but its stats and skills stay unset.
void fillScout(const Tables& t, const nlohmann::json& j, ScoutShip& out) {
    out.set_id(textOf(j, "id"));
    out.set_shipid(intOf(j, "shipid"));
    out.set_level(intOf(j, "level", 1));
    out.set_name(textOf(j, "name"));
    if (auto row = t.ships.find(out.shipid()); row != t.ships.end()) {
        const auto& r = row->second;
        const int level = out.level();
        out.set_maxhp(stat(r.stats[0], r.stats[5], level));
        // Attack takes the larger base and the larger rate separately, so they may come from
        // different stats. Fire 50 with rate 10 and explosion 40 with rate 20 at level 11 give 50
        // + 20 * 10 / 10 = 70.
        out.set_attack(stat(std::max(r.stats[1], r.stats[2]), std::max(r.stats[6], r.stats[7]), level));
        out.set_firedefence(stat(r.stats[3], r.stats[8], level));
        out.set_explosiondefence(stat(r.stats[4], r.stats[9], level));
        out.set_skillid(r.skills[0]);
        out.set_activeskillid(r.skills[1]);
        out.set_circleskillid(r.skills[2]);
    }
    PartsList* parts = out.mutable_parts();
    // Four null entries, one for each part type; those still null after the loop are the empty
    // slots.
    std::vector<nlohmann::json> bySlot(4);
    if (auto list = j.find("parts"); list != j.end() && list->is_array())
        for (const auto& p : *list) {
            auto row = t.parts.find(intOf(p, "partsid"));
            if (row == t.parts.end() || row->second.type < 1 || row->second.type > 4) continue;
            // The slot follows from the part's type, not from its place in the list: a type 3 part
            // lands at index 2. A second part of the same type replaces the first.
            bySlot[static_cast<size_t>(row->second.type - 1)] = p;
        }
    // Four entries go out in slot order, whatever the ship carries, with id "0" for an empty slot.
    for (const auto& p : bySlot) {
        PartsData* d = parts->add_list();
        d->set_id(p.is_object() ? textOf(p, "id") : "0");
        if (!p.is_object()) continue;
        d->set_partsid(intOf(p, "partsid"));
        d->set_upgradelevel(intOf(p, "upgradelevel", 1));
        d->set_remouldlevel(intOf(p, "remouldlevel"));
    }
    // The six medal slots in order, "0" past the medals the scenario gives the ship.
    SoulList* souls = out.mutable_soullist();
    const auto medals = j.find("souls");
    for (size_t i = 0; i < 6; ++i) {
        SoulData* d = souls->add_list();
        // Medals are matched by position, so an entry that is not an object leaves its own slot
        // empty without moving the later ones up.
        const bool has = medals != j.end() && medals->is_array() && i < medals->size() && (*medals)[i].is_object();
        d->set_id(has ? textOf((*medals)[i], "id") : "0");
        if (!has) continue;
        d->set_soulid(intOf((*medals)[i], "soulid"));
        d->set_point(intOf((*medals)[i], "point"));
        d->set_equipedshipid(out.id());
    }
    if (auto c = j.find("captain"); c != j.end() && c->is_object()) {
        out.mutable_captain()->set_id(intOf(*c, "id"));
        out.mutable_captain()->set_upgradelevel(intOf(*c, "upgradelevel", 1));
        out.mutable_captain()->set_promotelevel(intOf(*c, "promotelevel", 1));
    }
}

}  // namespace

// Registers the handlers. Those that need the state or the tables hold a copy of the shared
// pointer, so they work on one Store, which lives as long as any of them does.
void registerLineupReplies(Server& server) {
    auto store = std::make_shared<Store>();

    // The owned parts as the part replies last listed them, for quick equip.
    server.watch(ID_DsePartsList, [store](Connection& c, const google::protobuf::Message& sent) {
        const auto& m = dynamic_cast<const DsePartsList&>(sent);
        auto& rows = store->of(c.server()).partRows;
        // The new list replaces the old one whole, so that parts the player no longer has cannot
        // be picked by quick equip.
        rows.clear();
        for (const auto& p : m.parts().list()) rows[p.id()] = p.partsid();
    });

    // Codes: 1 the ship is not in the fleet, 2 it cannot lead a fleet.
    server.on<DceSetCaption>(ID_DceSetCaption, [store](Connection& c, const auto& req) {
        ShipAccount& ships = c.server().ships();
        auto& reply = c.server().make<DseSetCaption>(ID_DseSetCaption);
        reply.set_captionid(req.captionid());
        int res = 0;
        ShipData d;
        const auto& fleet = ships.fleet();
        // The order matters: shipData fills d here, and the next check reads its shipid. A ship
        // without a table row counts as unable to lead.
        if (std::find(fleet.begin(), fleet.end(), req.captionid()) == fleet.end() || !ships.shipData(req.captionid(), d)) res = 1;
        else if (auto row = store->table().ships.find(d.shipid()); row == store->table().ships.end() || row->second.leaderSkill == -1)
            res = 2;
        reply.set_res(res);
        // The captain is set before sendFleet, so the fleet that follows the reply is sent with
        // the new flagship already in place.
        if (res == 0) ships.captain() = req.captionid();
        c.send(reply);
        if (res == 0) ships.sendFleet(c);
    });

    // Fits the best idle part of each type the ship may carry into its empty part slots. Codes:
    // 1 no ship at the position.
    server.on<DceAutoEquipSoldier>(ID_DceAutoEquipSoldier, [store](Connection& c, const auto& req) {
        ShipAccount& ships = c.server().ships();
        auto& reply = c.server().make<DseAutoEquipSoldier>(ID_DseAutoEquipSoldier);
        reply.set_pos(req.pos());
        const auto& fleet = ships.fleet();
        ShipData d;
        // The range is tested before the position is used as an index, and "0" is an empty
        // position.
        if (req.pos() < 0 || req.pos() >= static_cast<int>(fleet.size()) || fleet[static_cast<size_t>(req.pos())] == "0" ||
            !ships.shipData(fleet[static_cast<size_t>(req.pos())], d)) {
            reply.set_res(1);
            c.send(reply);
            return;
        }
        const Tables& t = store->table();
        const auto shipRow = t.ships.find(d.shipid());
        // Type 0 stands for a ship without a table row. No part fits it, so the request still
        // answers 0 and leaves the slots as they were.
        const int shipType = shipRow == t.ships.end() ? 0 : shipRow->second.shipType;
        FittedParts& fitted = fittedParts(c.server());
        // Gathers the parts fitted on every ship in the account's table, so that a part in use
        // elsewhere is not taken from its ship.
        std::set<std::string> busy;
        for (const auto& [ship, slots] : fitted)
            for (const std::string& p : slots)
                if (p != "0") busy.insert(p);
        auto& slots = fitted[d.id()];
        // A ship that had no entry yet gets four empty slots here.
        slots.resize(4, "0");
        for (int type = 1; type <= 4; ++type) {
            std::string& slot = slots[static_cast<size_t>(type - 1)];
            // A filled slot is kept even when a better part lies idle.
            if (slot != "0") continue;
            std::string best;
            // Starting from 0 with a strict comparison leaves out parts of quality 0. On a tie the
            // first part in text order of the ids wins, where "10" comes before "9".
            int bestQuality = 0;
            for (const auto& [id, rowId] : store->of(c.server()).partRows) {
                auto row = t.parts.find(rowId);
                if (busy.count(id) || row == t.parts.end() || row->second.type != type) continue;
                // The type is checked first because the shift needs a count of 0 or more. Ship
                // type 3 tests bit 1 << 2 = 4, so a mask of 5 passes and a mask of 3 does not.
                if (shipType < 1 || !(row->second.equipfor & (1 << (shipType - 1)))) continue;
                if (row->second.quality > bestQuality) {
                    best = id;
                    bestQuality = row->second.quality;
                }
            }
            if (!best.empty()) {
                slot = best;
                busy.insert(best);
            }
        }
        reply.set_res(0);
        ships.sendFleet(c);
        c.send(reply);
    });

    // Eight positions, each "0" or a fleet ship, none twice. Codes: 1 anything else.
    server.on<DceSetTactic>(ID_DceSetTactic, [](Connection& c, const auto& req) {
        const auto& fleet = c.server().ships().fleet();
        std::set<std::string> seen;
        bool ok = req.shipids_size() == kSlots;
        for (const std::string& id : req.shipids()) {
            if (id == "0") continue;
            // The insert doubles as the test for a repeated ship; "0" was skipped above and may
            // repeat freely.
            if (std::find(fleet.begin(), fleet.end(), id) == fleet.end() || !seen.insert(id).second) ok = false;
        }
        if (ok) {
            // The line-up is stored under a shared name and replaced as a whole. A refused request
            // leaves the one saved before untouched.
            auto& saved = c.server().shared<std::vector<std::string>>("lineup.tactic", [] { return std::vector<std::string>{}; });
            saved.assign(req.shipids().begin(), req.shipids().end());
        }
        auto& reply = c.server().make<DseSetTactic>(ID_DseSetTactic);
        reply.set_result(ok ? 0 : 1);
        c.send(reply);
    });

    // Another player's fleet, its positions in the order the scenario gives them ({"id": "0"} for
    // an empty one); res 1 and no ships for a player the scenario does not know.
    server.on<DceScoutSoldier>(ID_DceScoutSoldier, [store](Connection& c, const auto& req) {
        LineupState& s = store->of(c.server());
        auto& reply = c.server().make<DseScoutSoldier>(ID_DseScoutSoldier);
        reply.set_uid(req.uid());
        auto it = s.others.find(req.uid());
        if (it == s.others.end()) {
            reply.set_res(1);
            c.send(reply);
            return;
        }
        reply.set_res(0);
        reply.set_captionid(it->second.captain);
        // The scenario's ships go out in full first; the padding below then only fills up to
        // eight, so a longer list is not cut.
        for (const auto& ship : it->second.ships) fillScout(store->table(), ship, *reply.add_ship());
        while (reply.ship_size() < kSlots) reply.add_ship()->set_id("0");
        c.send(reply);
    });

    server.on<DceShipFormationInfo>(ID_DceShipFormationInfo, [store](Connection& c, const auto&) {
        sendInfo(c, store->of(c.server()));
    });

    // Codes: 0 done, 1 a formation the player does not own.
    server.on<DceShipFormationChoose>(ID_DceShipFormationChoose, [store](Connection& c, const auto& req) {
        LineupState& s = store->of(c.server());
        const bool owned = s.formations.count(req.formationid()) > 0;
        auto& reply = c.server().make<DseShipFormationChoose>(ID_DseShipFormationChoose);
        reply.set_errorcode(owned ? 0 : 1);
        if (owned) s.selected = req.formationid();
        c.send(reply);
        // The list is sent again after the change, so it carries the new selection. A refused
        // choice gets the reply alone.
        if (owned) sendInfo(c, s);
    });

    // Codes: -1 levelled, 1 not owned, 2 too little gold, 3 at the top level, 4 the player's level
    // is below 30, 0 too few manuals.
    server.on<DceShipFormationLevelUp>(ID_DceShipFormationLevelUp, [store](Connection& c, const auto& req) {
        LineupState& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseShipFormationLevelUp>(ID_DseShipFormationLevelUp);
        auto owned = s.formations.find(req.id());
        // The row of the level to be reached, which holds the price. It is the end both for a
        // formation not owned and for one at the top level, so the checks below look at ownership
        // first.
        const auto next = owned == s.formations.end() ? t.levels.end() : t.levels.find(owned->second + 1);
        const long long gold = record ? std::atoll(record->gold().c_str()) : 0;
        const auto& held = c.server().account().held;
        int code = -1;
        // The first failing check decides. Having passed them all, the code below may use owned,
        // next and record, since a missing record already answered 4. Success is -1 here, while 0
        // is a refusal.
        if (owned == s.formations.end()) code = 1;
        else if (next == t.levels.end()) code = 3;
        else if (!record || record->level() < kLevelUpLevel) code = 4;
        else if ((held ? held(kManualItem) : 0) < next->second.first) code = 0;
        else if (gold < next->second.second) code = 2;
        if (code == -1) {
            // The price still comes from the row found before the level rose. With level 3, 12000
            // gold, 25 manuals and a price of 20 manuals and 5000 gold, the formation ends at
            // level 4 with 7000 gold and 5 manuals left.
            owned->second += 1;
            record->set_gold(std::to_string(gold - next->second.second));
            if (const auto& give = c.server().account().give) give(kManualItem, -next->second.first);
        }
        reply.set_errorcode(code);
        c.send(reply);
        if (code == -1) {
            // The record, the bag and the formation list follow the reply, since all three have
            // changed. The first two are skipped where no feature has set the function.
            if (const auto& send = c.server().account().sendRecord) send(c);
            if (const auto& send = c.server().account().sendBag) send(c);
            sendInfo(c, s);
        }
        platform::Log::writef("standin: formation {} level up: {}", req.id(), code);
    });
}

}  // namespace standin
