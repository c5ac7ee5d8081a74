// The stand-in's answers to the owned ships and the fleet: the ship list, the fleet's slots and
// the saved line-up, upgrades, remoulds and advances, retirements and putting a ship into a slot,
// each checked as a game server would and answered with the result codes the client shows. The
// state comes from the scenario's "ships" section:
//   "ships": {"list": [{"id": "501", "shipid": 20505, "level": 30, "name": "Resolute",
//                       "train": {"hp": 40, "attack": 8, "firedef": 0, "expldef": 0},
//                       "trainItems": 3, "skillItems": [2, 0, 0], "skills": [1302, 1401, 1501]}],
//             "fleet": ["501", "0"], "captain": "501", "papers": {"4": 2}, "updateFirst": false}
// "skills" default to the ship row's three, "fleet" lists slots 1 to 8 ("0" or absent: empty),
// "papers" the copies of each blueprint the player holds. With "updateFirst" the changed ship goes
// out before the result of an upgrade or remould; by default the result goes first. Gold,
// diamonds, paper and items are the player record's and the bag's (Server::account()).
// The record's fleet power is the player's "power" for the fleet the scenario starts with (what
// else the server counts in it, captains, medals, stays in that figure); a ship that joins or
// leaves the fleet, and a fleet ship that grows or whose parts change, moves it by that ship's
// power. A ship's figures include what its fitted parts add (the part replies' partBonus).

#include "ReplyKit.h"
#include "Server.h"

#include "frame/Config.h"
#include "frame/LibraryManager.h"
#include "frame/StringUtils.h"
#include "net/PacketIds.h"
#include "platform/Log.h"

#include "common.pb.h"
#include "lineup.pb.h"
#include "player.pb.h"
#include "ships.pb.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

namespace {

// Answers the client's ship and fleet requests from one Store, which holds the player's ships as
// play changes them and the design tables, and lends the same state to other replies through the
// hooks of server.ships(). A request that changes something finds the ship and its table row,
// takes its result code from the first check that fails, and touches state only when that code is
// 0. fillShip alone works out a ship's figures, so the ship list, the updates, the line-up and the
// fleet power agree. State is reached through Store::of, which fixes the fleet power to compare
// with before a change is made; upgrade, remould, edit and slot changes then call recountPower.
constexpr int kSlots = 8;
// The bag item that a remould takes, in the amount the row's remouldMaterial names.
constexpr int kAdvanceItem = 1246;
// Compared with the player's level, not the ship's.
constexpr int kAdvanceLevel = 50;
constexpr int kDiamondRetirePrice = 50;

// What the answers read of the ship, level and blueprint tables.
struct ShipRowData {
    // remouldCount, remouldCost, remouldSeniorPaper and remouldMaterial on a row are the price of
    // leaving that stage, not of reaching it: the remould handler reads them from the ship's
    // present row.
    int id = 0, quality = 0, drawingId = 0, remouldCost = 0, remouldCount = 0, remouldSeniorPaper = 0,
        remouldMaterial = 0, remouldLv = 0;
    // The values at level 1. A fire of -1 marks a ship that attacks with explosives, so its attack
    // comes from explosion and explosionRate instead.
    int hp = 0, fire = 0, explosion = 0, fireDef = 0, explosionDef = 0;
    // Growth per level in tenths of a point; see stat().
    int hpRate = 0, fireRate = 0, explosionRate = 0, fireDefRate = 0, explosionDefRate = 0;
    int spd = 0, hit = 0, eva = 0, cri = 0, deCri = 0, normalSkill = 0, activeSkill = 0, leaderSkill = 0;
};
// Lookups by the key each table is asked for. A missing key has a meaning of its own, such as no
// further level or no such ship, so readers use find() and handle the end iterator.
struct Tables {
    std::map<int, ShipRowData> ships;
    std::map<int, std::vector<int>> upgrade;  // level: gold by quality 1..6
    std::map<int, int> posLevel;              // player level: fleet positions open
    std::map<int, int> levelCap;              // player level: highest ship level
    std::map<int, int> paperQuality;          // blueprint: quality
    std::map<int, std::pair<int, int>> sale;  // quality: paper kind (1 junior), amount per copy
};

Tables readTables() {
    using LibraryManager::intAt;
    Tables t;
    const std::string folder(Config::CONFIG_PATH);
    for (const auto& f : LibraryManager::parse(folder, "shipData.txt").rows) {
        ShipRowData r;
        r.id = intAt(f, 1);
        r.quality = intAt(f, 5);
        r.remouldCost = intAt(f, 7);
        r.drawingId = intAt(f, 8);
        r.remouldCount = intAt(f, 9);
        r.remouldSeniorPaper = intAt(f, 10);
        r.remouldMaterial = intAt(f, 11);
        // The order of these pointers is the column order of shipData.txt: 18 values read from
        // columns 12 to 29. Inserting or moving one shifts every value after it.
        int* stats[] = {&r.hp,     &r.fire,          &r.explosion, &r.fireDef, &r.explosionDef, &r.hpRate,
                        &r.fireRate, &r.explosionRate, &r.fireDefRate, &r.explosionDefRate, &r.spd, &r.hit,
                        &r.eva,    &r.cri,           &r.deCri,     &r.normalSkill, &r.activeSkill, &r.leaderSkill};
        int column = 12;
        for (int* v : stats) *v = intAt(f, column++);
        // Read on its own because it does not follow on from the run above, which ends at column
        // 29.
        r.remouldLv = intAt(f, 31);
        t.ships[r.id] = r;
    }
    for (const auto& f : LibraryManager::parse(folder, "shipUpgrade.txt").rows) {
        std::vector<int> gold;
        // Columns 2 to 7 land at indexes 0 to 5, so a price is looked up with quality - 1.
        for (int q = 0; q < 6; ++q) gold.push_back(intAt(f, 2 + q));
        t.upgrade[intAt(f, 1)] = gold;
    }
    for (const auto& f : LibraryManager::parse(folder, "exp.txt").rows) {
        t.posLevel[intAt(f, 1)] = intAt(f, 3);
        t.levelCap[intAt(f, 1)] = intAt(f, 6);
    }
    for (const auto& f : LibraryManager::parse(folder, "paperData.txt").rows) t.paperQuality[intAt(f, 1)] = intAt(f, 3);
    for (const auto& f : LibraryManager::parse(folder, "paperSaleData.txt").rows)
        t.sale[intAt(f, 1)] = {intAt(f, 2), intAt(f, 3)};
    return t;
}

// Grows a base value by rate tenths for each level above 1 and rounds down, also below zero, where
// plain integer division would round towards zero. Base 100, rate 25, level 4 gives 75 tenths, so
// 107; rate -5 at level 4 gives -15 tenths, which becomes -2, so 98. The product is taken in 64
// bits so that a high rate and level do not overflow.
int stat(int base, int rate, int level) {
    const long long tenths = static_cast<long long>(rate) * (level - 1);
    return base + static_cast<int>(tenths >= 0 ? tenths / 10 : -((-tenths + 9) / 10));
}

struct Ship {
    std::string id;
    int shipid = 0;
    int level = 1;
    std::string name;
    int trainHp = 0, trainAttack = 0, trainFireDef = 0, trainExplDef = 0, trainItems = 0;
    int skillItems[3] = {0, 0, 0};
    // Empty means the ship uses its row's skill, so an unset skill follows the row when a remould
    // changes shipid. A set value, even 0, overrides the row.
    std::optional<int> skills[3];
    // The last training result in the order hp, attack, fire defence, explosion defence, the same
    // order edit() uses for its arrays.
    int lastTrain[4] = {0, 0, 0, 0};
    int prof[3] = {0, 0, 0};
};

struct ShipState {
    std::vector<Ship> ships;
    // Always kSlots entries, with "0" for an empty slot; makeState fills at most that many, and a
    // slot change overwrites an entry without resizing.
    std::vector<std::string> fleet = std::vector<std::string>(kSlots, "0");
    std::string captain;
    std::map<int, int> papers;
    bool updateFirst = false;
    // The fleet power that the record's figure counts; none before the state's first use.
    std::optional<long long> countedPower;
};

// Builds the starting state leniently: members that are missing or of the wrong type fall back to
// their defaults, and without a "ships" section the player owns nothing and has eight empty slots.
ShipState makeState(const Scenario& sc) {
    ShipState s;
    const nlohmann::json* section = sectionOf(sc, "ships");
    if (!section) return s;
    const nlohmann::json& j = *section;
    if (auto list = j.find("list"); list != j.end() && list->is_array())
        for (const auto& e : *list) {
            if (!e.is_object()) continue;
            Ship ship;
            ship.id = textOf(e, "id");
            ship.shipid = intOf(e, "shipid");
            // A level below 1 is raised to 1, because stat() counts growth from level 1.
            ship.level = std::max(1, intOf(e, "level", 1));
            ship.name = textOf(e, "name");
            if (auto t = e.find("train"); t != e.end() && t->is_object()) {
                ship.trainHp = intOf(*t, "hp");
                ship.trainAttack = intOf(*t, "attack");
                ship.trainFireDef = intOf(*t, "firedef");
                ship.trainExplDef = intOf(*t, "expldef");
            }
            ship.trainItems = intOf(e, "trainItems");
            if (auto k = e.find("skillItems"); k != e.end() && k->is_array())
                for (size_t i = 0; i < 3 && i < k->size(); ++i)
                    ship.skillItems[i] = (*k)[i].is_number_integer() ? (*k)[i].get<int>() : 0;
            if (auto k = e.find("skills"); k != e.end() && k->is_array())
                for (size_t i = 0; i < 3 && i < k->size(); ++i)
                    if ((*k)[i].is_number_integer()) ship.skills[i] = (*k)[i].get<int>();
            s.ships.push_back(std::move(ship));
        }
    if (auto fleet = j.find("fleet"); fleet != j.end() && fleet->is_array())
        for (size_t i = 0; i < static_cast<size_t>(kSlots) && i < fleet->size(); ++i)
            s.fleet[i] = (*fleet)[i].is_string() ? (*fleet)[i].get<std::string>() : "0";
    s.captain = textOf(j, "captain");
    if (auto papers = j.find("papers"); papers != j.end() && papers->is_object())
        for (const auto& [id, n] : papers->items())
            if (n.is_number_integer()) s.papers[std::atoi(id.c_str())] = n.get<int>();
    if (auto first = j.find("updateFirst"); first != j.end() && first->is_boolean()) s.updateFirst = first->get<bool>();
    return s;
}

// Declared ahead because Store::of needs it, while its body depends on fillShip further down.
long long fleetPower(Server& server, const Tables& t, const ShipState& s);

struct Store : LazyState<ShipState, makeState>, LazyTables<Tables, readTables> {
    // The state, with the power of the fleet it starts with counted at its first use.
    ShipState& of(Server& server) {
        ShipState& s = LazyState::of(server);
        // This has to happen before a handler changes anything, and does, since handlers get the
        // state from here. Counted after a change, the new power would already be in the starting
        // figure and the record would never move by it. The state is passed on directly, as
        // fleetPower calling of() again would recurse.
        if (!s.countedPower) s.countedPower = fleetPower(server, table(), s);
        return s;
    }
};

// The section as play has left it, in the form makeState reads; its other members as written.
nlohmann::json shipsSection(nlohmann::json section, const ShipState& s) {
    nlohmann::json list = nlohmann::json::array();
    for (const Ship& ship : s.ships) {
        nlohmann::json e = {{"id", ship.id}, {"shipid", ship.shipid}, {"level", ship.level}, {"name", ship.name},
                            {"train", {{"hp", ship.trainHp}, {"attack", ship.trainAttack}, {"firedef", ship.trainFireDef},
                                       {"expldef", ship.trainExplDef}}},
                            {"trainItems", ship.trainItems},
                            {"skillItems", {ship.skillItems[0], ship.skillItems[1], ship.skillItems[2]}}};
        // Skills are written only when at least one is set, so an untouched ship goes on following
        // its row. Unset ones among them become null: with only the second set to 1401 the array
        // is null, 1401, null, and each value is read back into its own place.
        if (ship.skills[0] || ship.skills[1] || ship.skills[2]) {
            e["skills"] = nlohmann::json::array();
            for (const auto& skill : ship.skills) e["skills"].push_back(skill ? nlohmann::json(*skill) : nlohmann::json());
        }
        list.push_back(std::move(e));
    }
    // Only list, fleet, captain and papers are replaced; updateFirst stays as it came in with the
    // section.
    section["list"] = std::move(list);
    section["fleet"] = s.fleet;
    section["captain"] = s.captain;
    section["papers"] = nlohmann::json::object();
    for (const auto& [id, n] : s.papers) section["papers"][std::to_string(id)] = n;
    return section;
}

// Returns a pointer into the vector, or null for an unknown id. Adding or erasing a ship can move
// the elements, so the pointer must not be used after either.
Ship* find(ShipState& s, const std::string& id) {
    for (Ship& ship : s.ships)
        if (ship.id == id) return &ship;
    return nullptr;
}

bool inFleet(const ShipState& s, const std::string& id) {
    return std::find(s.fleet.begin(), s.fleet.end(), id) != s.fleet.end();
}

// The fitted parts' amounts on the ship's own figures: flat kinds added, percent kinds (hundredths
// of a percent) taken of the ship's own figure. The attack takes the gun kinds (1, 2) on a ship
// that attacks with guns and the explosive kinds (3, 4) on one that attacks with explosives.
void addParts(const std::map<int, double>& bonus, bool explosive, ShipData& out) {
    if (bonus.empty()) return;
    const auto of = [&bonus](int kind) {
        const auto it = bonus.find(kind);
        return it == bonus.end() ? 0.0 : it->second;
    };
    // The percentage is taken of the value before the flat amount, and only the total is rounded
    // down. An attack of 200 with 15 flat and 500 hundredths of a percent gives 200 + 15 + 10 =
    // 225.
    const auto raised = [&of](int value, int flat, int percent) {
        return static_cast<int>(std::floor(value + of(flat) + value * of(percent) / 10000.0));
    };
    out.set_attack(raised(out.attack(), explosive ? 3 : 1, explosive ? 4 : 2));
    out.set_firedefence(raised(out.firedefence(), 5, 6));
    out.set_explosiondefence(raised(out.explosiondefence(), 7, 8));
    out.set_maxhp(raised(out.maxhp(), 9, 10));
    out.set_speed(raised(out.speed(), 11, 12));
    out.set_hit(raised(out.hit(), 13, 14));
    out.set_evade(raised(out.evade(), 15, 16));
    out.set_cri(raised(out.cri(), 17, 18));
    out.set_decri(raised(out.decri(), 19, 20));
}

// Fills the whole message from row, level, training and parts. For a shipid that is not in the
// table the fight figures and skills stay unset, but identity, training and skill counters are
// still sent, so the ship remains in the list.
void fillShip(Server& server, const Tables& t, const Ship& ship, ShipData& out) {
    out.set_id(ship.id);
    out.set_shipid(ship.shipid);
    out.set_name(ship.name);
    out.set_level(ship.level);
    auto it = t.ships.find(ship.shipid);
    if (it != t.ships.end()) {
        const ShipRowData& r = it->second;
        const int level = ship.level;
        out.set_maxhp(stat(r.hp, r.hpRate, level) + ship.trainHp);
        // The test is for -1 and not for 0, so a gun ship whose base is 0 still grows by its fire
        // rate.
        out.set_attack((r.fire != -1 ? stat(r.fire, r.fireRate, level) : stat(r.explosion, r.explosionRate, level)) +
                       ship.trainAttack);
        out.set_firedefence(stat(r.fireDef, r.fireDefRate, level) + ship.trainFireDef);
        out.set_explosiondefence(stat(r.explosionDef, r.explosionDefRate, level) + ship.trainExplDef);
        out.set_speed(r.spd);
        out.set_hit(r.hit);
        out.set_evade(r.eva);
        out.set_cri(r.cri);
        out.set_decri(r.deCri);
        out.set_critdmg(150);
        // A leader skill that is zero or negative in the table goes out as 0; the other two
        // defaults go out as the table has them.
        const int defaults[3] = {r.normalSkill, r.activeSkill, r.leaderSkill > 0 ? r.leaderSkill : 0};
        out.set_skillid(ship.skills[0].value_or(defaults[0]));
        out.set_activeskillid(ship.skills[1].value_or(defaults[1]));
        out.set_circleskillid(ship.skills[2].value_or(defaults[2]));
        // Comes after base, growth and training, because the percentages apply to their sum. When
        // no part bonus function is set the figures stay as they are.
        if (const PartBonus& parts = partBonus(server)) addParts(parts(ship.id), r.fire == -1, out);
    }
    // Four empty places here; the fitted parts' ids go out with the fleet slots in sendFleet, and
    // only their effect is in the figures above.
    for (int i = 0; i < 4; ++i) out.add_partslist("0");
    TrainData* train = out.mutable_traindata();
    train->set_hp(ship.trainHp);
    train->set_attack(ship.trainAttack);
    train->set_firedef(ship.trainFireDef);
    train->set_expldef(ship.trainExplDef);
    train->set_usepropcount(ship.trainItems);
    train->set_lasthp(ship.lastTrain[0]);
    train->set_lastattack(ship.lastTrain[1]);
    train->set_lastfiredef(ship.lastTrain[2]);
    train->set_lastexpldef(ship.lastTrain[3]);
    SkillData* skill = out.mutable_skilldata();
    skill->set_skillprof(ship.prof[0]);
    skill->set_activeskillprof(ship.prof[1]);
    skill->set_circleskillprof(ship.prof[2]);
    skill->set_skillusepropcnt(ship.skillItems[0]);
    skill->set_activeskillusepropcnt(ship.skillItems[1]);
    skill->set_circleskillusepropcnt(ship.skillItems[2]);
}

// Sums over the owned ships and not over the slots, so a ship named in two slots counts once and a
// slot naming a ship the player does not own adds nothing.
long long fleetPower(Server& server, const Tables& t, const ShipState& s) {
    long long sum = 0;
    for (const Ship& ship : s.ships) {
        if (!inFleet(s, ship.id)) continue;
        ShipData d;
        fillShip(server, t, ship, d);
        sum += QuorlUtils::getPowerBy(d.attack(), d.firedefence() + d.explosiondefence(), d.maxhp(), d.cri(), d.decri());
    }
    return sum;
}

// Moves the record's power by what the fleet's power has moved since it was last counted; true
// when the record changed (the caller sends it).
bool recountPower(Server& server, Store& store) {
    ShipState& s = store.of(server);
    const long long now = fleetPower(server, store.table(), s);
    const long long moved = now - s.countedPower.value_or(now);
    // Updated before the early return, so the same move is not applied again by a later call.
    s.countedPower = now;
    DseUserData* record = recordOf(server);
    if (moved == 0 || !record) return false;
    // Summed in 64 bits and held at 0 or above, so a fleet that loses more than the record shows
    // does not turn the power negative.
    record->set_power(static_cast<int>(std::max(0LL, record->power() + moved)));
    return true;
}

void sendShipList(Connection& c, Store& store) {
    ShipState& s = store.of(c.server());
    auto& list = c.server().make<DseShipList>(ID_DseShipList);
    for (const Ship& ship : s.ships) fillShip(c.server(), store.table(), ship, *list.add_shiplist());
    c.send(list);
}

void sendUpdate(Connection& c, Store& store, const Ship& ship) {
    auto& update = c.server().make<DseUpdateShip>(ID_DseUpdateShip);
    fillShip(c.server(), store.table(), ship, *update.add_ships());
    c.send(update);
}

// Sends all slots, empty ones included, since the client tells slots apart by their place in the
// list. Each slot gets four parts, filled up with "0" when the ship has fewer or none.
void sendFleet(Connection& c, Store& store) {
    ShipState& s = store.of(c.server());
    auto& reply = c.server().make<DseSoldierList>(ID_DseSoldierList);
    // The captain of each slot is the captains' (CaptainReplies); none without them.
    const auto& captains = c.server().shared<std::vector<int>>("fleet.captains", [] { return std::vector<int>(kSlots, 0); });
    for (size_t i = 0; i < s.fleet.size(); ++i) {
        SoldierData* slot = reply.add_soldierlist();
        const std::string& id = s.fleet[i];
        slot->set_shipid(id);
        const FittedParts& fitted = fittedParts(c.server());
        const auto parts = fitted.find(id);
        for (size_t k = 0; k < 4; ++k)
            slot->add_partslist(parts != fitted.end() && k < parts->second.size() ? parts->second[k] : "0");
        slot->set_captainid(i < captains.size() ? captains[i] : 0);
    }
    reply.set_captionid(s.captain);
    c.send(reply);
}

void fillTactic(Server& server, Store& store, TacticInfo* tactic) {
    ShipState& s = store.of(server);
    // The arrangement the line-up saved (LineupReplies), else the fleet's own order; a ship that
    // has left the fleet leaves its position empty.
    const auto& saved = server.shared<std::vector<std::string>>("lineup.tactic", [] { return std::vector<std::string>{}; });
    // A copy, so blanking positions below changes neither the saved arrangement nor the fleet. The
    // saved one counts only when it has one entry per slot; the empty default has size 0 and so
    // falls through to the fleet's order.
    std::vector<std::string> order = saved.size() == s.fleet.size() ? saved : s.fleet;
    for (std::string& id : order)
        if (!inFleet(s, id)) id = "0";
    for (const std::string& id : order) {
        // Added for empty positions too, carrying just the id "0", so that later ships keep their
        // place.
        BattleShip* b = tactic->add_shiplist();
        b->set_id(id);
        if (const Ship* ship = find(s, id)) {
            ShipData d;
            fillShip(server, store.table(), *ship, d);
            b->set_shipid(d.shipid());
            b->set_name(d.name());
            b->set_maxhp(d.maxhp());
            b->set_attack(d.attack());
            b->set_speed(d.speed());
            b->set_skillid(d.skillid());
            b->set_activeskillid(d.activeskillid());
            b->set_circleskillid(d.circleskillid());
        }
    }
    tactic->set_captionid(s.captain);
}

void sendTactic(Connection& c, Store& store) {
    auto& reply = c.server().make<DseGetTactic>(ID_DseGetTactic);
    fillTactic(c.server(), store, reply.mutable_tactic());
    c.send(reply);
}

// The result and the changed ship, in the order the scenario asks for.
template <class Result>
void answer(Connection& c, Store& store, Result& result, const Ship* changed) {
    const bool first = store.of(c.server()).updateFirst;
    if (changed && first) sendUpdate(c, store, *changed);
    c.send(result);
    if (changed && !first) sendUpdate(c, store, *changed);
}

}  // namespace

void registerShipReplies(Server& server) {
    // The handlers and hooks below share ownership of this one store, so it outlives this function
    // and they all see each other's changes.
    auto store = std::make_shared<Store>();

    server.on<DceShipList>(ID_DceShipList, [store](Connection& c, const auto&) { sendShipList(c, *store); });
    ShipAccount& account = server.ships();
    // Hands out the live map, so a caller that adds or takes blueprints changes what the next
    // remould checks.
    account.papers = [store, &server]() -> std::map<int, int>& { return store->of(server).papers; };
    account.nameTaken = [store, &server](const std::string& name) {
        const ShipState& s = store->of(server);
        return std::any_of(s.ships.begin(), s.ships.end(), [&name](const Ship& ship) { return ship.name == name; });
    };
    // Adds a level 1 ship without training and returns its id. It sends nothing, so the caller has
    // to announce the ship, for instance through sendShips.
    account.addShip = [store, &server](int shipid, const std::string& name) {
        ShipState& s = store->of(server);
        // New ids continue after the highest one, and start at 501 for an empty list. With ships
        // 501 and 507 the next is 508; an id that is not a number reads as 0 and does not count.
        long long top = 500;
        for (const Ship& ship : s.ships) top = std::max(top, std::atoll(ship.id.c_str()));
        Ship ship;
        ship.id = std::to_string(top + 1);
        ship.shipid = shipid;
        ship.name = name;
        s.ships.push_back(ship);
        return ship.id;
    };
    account.sendShips = [store](Connection& c) { sendShipList(c, *store); };
    // Lays the current state over the scenario's own section, so members that play does not touch
    // are kept.
    server.keep("ships", [store, &server] { return shipsSection(sectionOr(server.scenario(), "ships"), store->of(server)); });
    // A live reference: writing through it does not recount the power by itself, and the
    // difference is picked up by the next recountPower.
    account.fleet = [store, &server]() -> std::vector<std::string>& { return store->of(server).fleet; };
    account.captain = [store, &server]() -> std::string& { return store->of(server).captain; };
    account.sendFleet = [store](Connection& c) { sendFleet(c, *store); };
    account.tactic = [store, &server](TacticInfo& out) { fillTactic(server, *store, &out); };
    // Returns false and leaves the message untouched when the player does not own the ship.
    account.shipData = [store, &server](const std::string& id, ShipData& out) {
        const Ship* ship = find(store->of(server), id);
        if (ship) fillShip(server, store->table(), *ship, out);
        return ship != nullptr;
    };
    // Does not check whether the name is in use; that is the separate nameTaken hook, for the
    // caller to ask first.
    account.rename = [store](Connection& c, const std::string& id, const std::string& name) {
        Ship* ship = find(store->of(c.server()), id);
        if (!ship) return false;
        ship->name = name;
        sendUpdate(c, *store, *ship);
        return true;
    };
    // Lets other replies change a ship's growth without knowing Ship: the fields are copied out,
    // changed by the callback and copied back. shipid and level are there to be read, as changes
    // to them are not copied back. An unknown id returns false before the callback runs.
    account.edit = [store](Connection& c, const std::string& id, const std::function<void(ShipGrowthFields&)>& change) {
        Ship* ship = find(store->of(c.server()), id);
        if (!ship) return false;
        ShipGrowthFields f;
        f.shipid = ship->shipid;
        f.level = ship->level;
        int* train[] = {&ship->trainHp, &ship->trainAttack, &ship->trainFireDef, &ship->trainExplDef};
        for (int i = 0; i < 4; ++i) {
            f.train[i] = *train[i];
            f.last[i] = ship->lastTrain[i];
        }
        // Read through fillShip so the callback sees the skills in force, including those that
        // come from the row.
        ShipData now;
        fillShip(c.server(), store->table(), *ship, now);
        const int skills[] = {now.skillid(), now.activeskillid(), now.circleskillid()};
        for (int i = 0; i < 3; ++i) {
            f.skills[i] = skills[i];
            f.prof[i] = ship->prof[i];
        }
        change(f);
        for (int i = 0; i < 4; ++i) {
            *train[i] = f.train[i];
            ship->lastTrain[i] = f.last[i];
        }
        for (int i = 0; i < 3; ++i) {
            // All three skills are set from here on, even unchanged ones, so the ship keeps these
            // ids after a remould moves it to another row.
            ship->skills[i] = f.skills[i];
            ship->prof[i] = f.prof[i];
        }
        sendUpdate(c, *store, *ship);
        // The record goes out only when the power really moved; editing a ship outside the fleet
        // sends just the ship.
        if (recountPower(c.server(), *store)) sendRecord(c);
        return true;
    };
    server.on<DceSoldierList>(ID_DceSoldierList, [store](Connection& c, const auto&) { sendFleet(c, *store); });
    server.on<DceGetTactic>(ID_DceGetTactic, [store](Connection& c, const auto&) { sendTactic(c, *store); });

    // Codes: 1 no such ship, 2 the player's level or the table's top holds it, 3 too little gold.
    server.on<DceUpgradeShip>(ID_DceUpgradeShip, [store](Connection& c, const auto& req) {
        ShipState& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseUpgradeShip>(ID_DseUpgradeShip);
        reply.set_id(req.id());
        reply.set_all(req.all());
        Ship* ship = find(s, req.id());
        auto row = ship ? t.ships.find(ship->shipid) : t.ships.end();
        // Without a record the cap is 0, and as ships start at level 1 the request ends with code
        // 2. The paying branch below therefore always has a record.
        const int cap = record ? record->level() : 0;
        // The gold for reaching the given level, or -1 when the table has no such level. Callers
        // must test for -1 before comparing with the gold, since -1 would look affordable.
        const auto cost = [&](int level) -> long long {
            auto r = t.upgrade.find(level);
            return r == t.upgrade.end() || row == t.ships.end() ? -1 : r->second[static_cast<size_t>(row->second.quality - 1)];
        };
        if (!ship || row == t.ships.end()) {
            reply.set_res(1);
        } else if (ship->level >= cap || cost(ship->level + 1) < 0) {
            reply.set_res(2);
        } else if (cost(ship->level + 1) > goldOf(record)) {
            reply.set_res(3);
        } else {
            // The first level is already checked above, so it is bought before the conditions are
            // tested again. Each turn reads the reduced gold: with 1000 gold at level 10 and
            // prices of 400, 500 and 600 for levels 11 to 13, two levels are bought, leaving 100
            // gold and level 12.
            do {
                addGold(record, -cost(ship->level + 1));
                ++ship->level;
            } while (req.all() && ship->level < cap && cost(ship->level + 1) >= 0 &&
                     cost(ship->level + 1) <= goldOf(record));
            reply.set_res(0);
            // The return value is not needed here, as sendAccount follows every successful
            // upgrade.
            recountPower(c.server(), *store);
        }
        answer(c, *store, reply, reply.res() == 0 ? ship : nullptr);
        if (reply.res() == 0) sendAccount(c, false);
    });

    // Codes: 1 no such ship, 5 no further stage, 8 the advance below level 50, 2 too few
    // blueprints, 3 too little gold, 7 too little senior paper, 6 too little advance material.
    server.on<DceRemouldShip>(ID_DceRemouldShip, [store](Connection& c, const auto& req) {
        ShipState& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseRemouldShip>(ID_DseRemouldShip);
        reply.set_id(req.id());
        Ship* ship = find(s, req.id());
        const ShipRowData* now = nullptr;
        const ShipRowData* next = nullptr;
        if (ship) {
            if (auto it = t.ships.find(ship->shipid); it != t.ships.end()) now = &it->second;
            // The next stage is the row with the following id, so the stages of one ship must have
            // consecutive ids in the table.
            if (auto it = t.ships.find(ship->shipid + 1); it != t.ships.end()) next = &it->second;
        }
        // The step from quality 5, stage 5 is the advance: it needs the player's level and, like
        // any step from stage 5, costs no gold.
        const bool advance = now && now->quality == 5 && now->remouldLv == 5;
        // The following id may exist and still not be a stage this ship can reach. From quality 6
        // a next row at stage 1 is refused, and a row at stage 6 can be reached only by the
        // advance. Clearing next turns both into code 5.
        if (now && next && !advance && ((now->quality == 6 && next->remouldLv == 1) || next->remouldLv == 6)) next = nullptr;
        int res = 0;
        // The order decides which code a request with several shortages gets: too few blueprints
        // hides too little gold, for example. The null checks come first because the later lines
        // read now.
        if (!ship || !now) res = 1;
        else if (!next) res = 5;
        else if (advance && (!record || record->level() < kAdvanceLevel)) res = 8;
        else if (s.papers[now->drawingId] < now->remouldCount) res = 2;
        else if (now->remouldLv != 5 && goldOf(record) < now->remouldCost) res = 3;
        else if ((record ? record->seniorpaper() : 0) < now->remouldSeniorPaper) res = 7;
        else if (held(c.server(), kAdvanceItem) < now->remouldMaterial) res = 6;
        reply.set_res(res);
        if (res != 0) {
            c.send(reply);
            return;
        }
        // Everything was checked above, so the costs are taken together with no way to stop
        // halfway. The gold is skipped at stage 5 under the same condition as in the check; the
        // two must stay alike.
        s.papers[now->drawingId] -= now->remouldCount;
        if (now->remouldLv != 5) addGold(record, -now->remouldCost);
        if (record) record->set_seniorpaper(record->seniorpaper() - now->remouldSeniorPaper);
        // A negative amount takes the items out of the bag, and the call is skipped when the row
        // asks for none.
        if (now->remouldMaterial > 0)
            if (const auto& give = c.server().account().give) give(kAdvanceItem, -now->remouldMaterial);
        // Moves the ship to its next row while level, training and set skills stay. now points
        // into the table and not at the ship, so it still means the old stage in the lines below.
        ++ship->shipid;
        recountPower(c.server(), *store);
        answer(c, *store, reply, ship);
        sendAccount(c, now->remouldMaterial > 0);
    });

    // Codes: 1 no such ship, 2 it stands in the fleet, 3 an SS ship, 4 the player's last ship,
    // 5 a diamond retirement without the diamonds.
    server.on<DceRetireShip>(ID_DceRetireShip, [store](Connection& c, const auto& req) {
        ShipState& s = store->of(c.server());
        const Tables& t = store->table();
        DseUserData* record = recordOf(c.server());
        auto& reply = c.server().make<DseRetireShip>(ID_DseRetireShip);
        reply.set_id(req.id());
        reply.set_type(req.type());
        Ship* ship = find(s, req.id());
        auto row = ship ? t.ships.find(ship->shipid) : t.ships.end();
        int res = 0;
        // The row is tested along with the ship because the checks and the payout read its
        // quality. The fleet test comes before the others, so retiring a ship never changes the
        // fleet's power and no recount is needed.
        if (!ship || row == t.ships.end()) res = 1;
        else if (inFleet(s, ship->id)) res = 2;
        else if (row->second.quality == 6) res = 3;
        else if (s.ships.size() <= 1) res = 4;
        else if (req.type() != 0 && (!record || record->cash() < kDiamondRetirePrice)) res = 5;
        reply.set_res(res);
        // The result goes first, then the removal of the ship, then the account with the refund.
        c.send(reply);
        if (res != 0) return;
        // What the client previews: the gold of the levels, the blueprint paper, 80 % of each for
        // an ordinary retirement.
        const auto share = [&](long long v) { return req.type() == 0 ? (v * 8 + 9) / 10 : v; };
        const ShipRowData& r = row->second;
        // Adds up the prices of all levels up to the present one at the ship's current quality;
        // levels without a table row add nothing. Gold spent on remoulds is not part of it.
        long long gold = 0;
        for (int level = 1; level <= ship->level; ++level)
            if (auto u = t.upgrade.find(level); u != t.upgrade.end()) gold += u->second[static_cast<size_t>(r.quality - 1)];
        // One copy for the ship itself plus the blueprints each earlier stage asked for, found by
        // stepping back through the ids. At stage 2 with id 20507, counts of 3 on row 20506 and 2
        // on row 20505 make 1 + 3 + 2 = 6 copies.
        long long copies = 1;
        for (int back = 1; back <= r.remouldLv; ++back)
            if (auto e = t.ships.find(r.id - back); e != t.ships.end()) copies += e->second.remouldCount;
        addGold(record, share(gold));
        if (record) {
            if (req.type() != 0) record->set_cash(record->cash() - kDiamondRetirePrice);
            // The blueprint's quality, not the ship's, picks the kind and amount of paper; a
            // blueprint missing from either table pays none. Six copies at 10 each give 60 paper,
            // or 48 after an ordinary retirement.
            auto q = t.paperQuality.find(r.drawingId);
            auto sale = q == t.paperQuality.end() ? t.sale.end() : t.sale.find(q->second);
            if (sale != t.sale.end()) {
                const int paper = static_cast<int>(share(copies * sale->second.second));
                if (sale->second.first == 1) record->set_juniorpaper(cappedSum(record->juniorpaper(), paper));
                else record->set_seniorpaper(cappedSum(record->seniorpaper(), paper));
            }
        }
        // Copied because erasing shifts the ships in the vector, after which the pointer no longer
        // stands for this ship, while the id is still needed for the message.
        const std::string id = ship->id;
        s.ships.erase(std::remove_if(s.ships.begin(), s.ships.end(), [&](const Ship& x) { return x.id == id; }),
                      s.ships.end());
        auto& gone = c.server().make<DseDelShip>(ID_DseDelShip);
        gone.set_shipid(id);
        c.send(gone);
        sendAccount(c, false);
    });

    // Codes: 1 no such ship, 2 a position not open at the player's level, 3 the ship already
    // stands in the fleet.
    server.on<DceSetSoldier>(ID_DceSetSoldier, [store](Connection& c, const auto& req) {
        ShipState& s = store->of(c.server());
        const Tables& t = store->table();
        const DseUserData* record = recordOf(c.server());
        auto open = record ? t.posLevel.find(record->level()) : t.posLevel.end();
        // The table's number of open positions, at most eight; without a record or a row for the
        // level all eight are open. Positions count from 0, so 3 open ones accept 0, 1 and 2.
        const int positions = open == t.posLevel.end() ? kSlots : std::min(kSlots, open->second);
        auto& reply = c.server().make<DseSetSoldier>(ID_DseSetSoldier);
        reply.set_shipid(req.shipid());
        reply.set_pos(req.pos());
        int res = 0;
        if (!find(s, req.shipid())) res = 1;
        else if (req.pos() < 0 || req.pos() >= positions) res = 2;
        else if (inFleet(s, req.shipid())) res = 3;
        reply.set_res(res);
        if (res == 0) {
            // A ship that stood here is replaced and leaves the fleet but stays in the player's
            // list.
            s.fleet[static_cast<size_t>(req.pos())] = req.shipid();
            // The first ship placed while there is no captain becomes captain, and later ones
            // leave the choice alone.
            if (s.captain.empty() || s.captain == "0") s.captain = req.shipid();
        }
        c.send(reply);
        if (res == 0) {
            sendFleet(c, *store);
            // Comes after the slot has changed, and counts both the ship that joined and one it
            // replaced; the record is sent only if the two differ in power.
            if (recountPower(c.server(), *store)) sendRecord(c);
        }
        platform::Log::writef("standin: set soldier {} at {}: {}", req.shipid(), req.pos(), res);
    });
}

}  // namespace standin
