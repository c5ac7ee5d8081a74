// The fleets the player meets in the stand-in's fights, from the client's own tables and the
// scenario (BattleScript.h).

#include "BattleScript.h"
#include "ReplyKit.h"

#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/LibraryManager.h"

#include <map>

namespace standin {

namespace {

using LibraryManager::Fields;
using LibraryManager::intAt;

constexpr int kPositions = 8;

struct ShipStats {
    int hp = 0, hpRate = 0, speed = 0;
};

const std::string& configFolder() {
    static const std::string folder(Config::CONFIG_PATH);
    return folder;
}

// The rows of a table by their id (column 1).
std::map<int, Fields> rowsOf(const char* file) {
    std::map<int, Fields> out;
    for (Fields& f : LibraryManager::parse(configFolder(), file).rows) out.emplace(intAt(f, 1), std::move(f));
    return out;
}

// The ids of `count` whole-number columns from `first` on, as the fleets' texts.
std::vector<std::string> idsAt(const Fields& row, int first, int count) {
    std::vector<std::string> out;
    for (int c = first; c < first + count; ++c) out.push_back(std::to_string(intAt(row, c)));
    return out;
}

// A fleet's ships by position from a table of stats: each afloat at full hit points, the first its
// flagship. `hpAt` gives a ship's hit points from its stats.
template <class HpOf>
TacticInfo fleetOf(const std::string& uid, const std::vector<std::string>& ids, const std::map<int, ShipStats>& stats,
                   HpOf hpAt) {
    TacticInfo t;
    t.set_uid(uid);
    // Positions after the last ship say nothing.
    std::size_t used = 0;
    for (std::size_t i = 0; i < ids.size() && i < kPositions; ++i)
        if (stats.count(Convert::intOr(ids[i], 0))) used = i + 1;
    for (std::size_t i = 0; i < used; ++i) {
        const int shipid = Convert::intOr(ids[i], 0);
        const auto row = stats.find(shipid);
        if (row == stats.end()) {
            t.add_shiplist()->set_id("0");
            continue;
        }
        const std::string id = "e" + std::to_string(i + 1);
        *t.add_shiplist() = battleShip(id, shipid, hpAt(row->second, i), row->second.speed);
        if (t.captionid().empty()) t.set_captionid(id);
    }
    return t;
}

std::map<int, ShipStats> npcStats() {
    std::map<int, ShipStats> out;
    for (const auto& [id, f] : rowsOf("npcData.txt")) out[id] = {intAt(f, 12), 0, intAt(f, 13)};
    return out;
}

std::map<int, ShipStats> shipStats() {
    std::map<int, ShipStats> out;
    for (const auto& [id, f] : rowsOf("shipData.txt")) out[id] = {intAt(f, 12), intAt(f, 17), intAt(f, 22)};
    return out;
}

std::optional<TacticInfo> unlessEmpty(TacticInfo t) {
    if (t.shiplist_size() == 0) return std::nullopt;
    return t;
}

// The NPC fleet of a special stage row, under the stage's id (the client names a pirate fleet
// after the special stage its uid gives).
std::optional<TacticInfo> specialStageFleet(int id) {
    const auto rows = rowsOf("stageSpecialData.txt");
    const auto row = rows.find(id);
    if (row == rows.end()) return std::nullopt;
    return unlessEmpty(npcFleet(std::to_string(id), idsAt(row->second, 4, kPositions)));
}

}  // namespace

TacticInfo npcFleet(const std::string& uid, const std::vector<std::string>& npcIds) {
    return fleetOf(uid, npcIds, npcStats(), [](const ShipStats& s, std::size_t) { return s.hp; });
}

TacticInfo shipFleet(const std::string& uid, const std::string& name, const std::vector<std::string>& shipIds) {
    TacticInfo t = fleetOf(uid, shipIds, shipStats(), [](const ShipStats& s, std::size_t) { return s.hp; });
    t.set_name(name);
    return t;
}

std::optional<TacticInfo> viewedFleet(const Scenario& scenario, const std::string& uid, const std::string& name) {
    const nlohmann::json& others = sectionOr(scenario, "lineup").value("others", nlohmann::json::object());
    const auto other = others.find(uid);
    if (other == others.end() || !other->is_object()) return std::nullopt;
    const auto ships = other->find("ships");
    if (ships == other->end() || !ships->is_array()) return std::nullopt;
    std::vector<std::string> ids;
    std::vector<int> levels;
    std::vector<std::string> names;
    std::size_t captain = 0;
    for (const auto& s : *ships) {
        if (!s.is_object()) continue;
        if (textOf(s, "id") == textOf(*other, "captain") && ids.size() < kPositions) captain = ids.size() + 1;
        ids.push_back(std::to_string(intOf(s, "shipid")));
        levels.push_back(intOf(s, "level", 1));
        names.push_back(textOr(s, "name"));
    }
    // At the hit points the scouting of the fleet shows: the row's, and its rate for each level.
    TacticInfo t = fleetOf(uid, ids, shipStats(), [&levels](const ShipStats& s, std::size_t i) {
        return s.hp + s.hpRate * (levels[i] - 1) / 10;
    });
    if (t.shiplist_size() == 0) return std::nullopt;
    t.set_name(name);
    for (int i = 0; i < t.shiplist_size(); ++i)
        if (t.shiplist(i).id() != "0") t.mutable_shiplist(i)->set_name(names[static_cast<std::size_t>(i)]);
    if (captain > 0 && t.shiplist(static_cast<int>(captain) - 1).id() != "0") t.set_captionid("e" + std::to_string(captain));
    return t;
}

TacticInfo arenaFleet(const Scenario& scenario, const std::string& uid, const std::string& name,
                      const std::vector<std::string>& ships) {
    if (uid.size() < 10) {
        TacticInfo t = npcFleet(uid, ships);
        t.set_name(name);
        return t;
    }
    if (std::optional<TacticInfo> viewed = viewedFleet(scenario, uid, name)) return std::move(*viewed);
    return shipFleet(uid, name, ships);
}

void defendWith(const Scenario& scenario, DseBattleStart& won, const std::string& uid, const std::string& name, int power,
                const std::vector<std::string>& ships) {
    if (TacticInfo foe = arenaFleet(scenario, uid, name, ships); foe.shiplist_size() > 0) *won.mutable_deftac() = std::move(foe);
    won.mutable_deftac()->set_uid(uid);
    won.mutable_deftac()->set_name(name);
    won.mutable_deftac()->set_power(power);
}

std::optional<TacticInfo> stageFleet(int type, const std::string& target) {
    const int id = Convert::intOr(target, 0);
    if (type == 1) {
        const auto rows = rowsOf("stageData.txt");
        const auto row = rows.find(id);
        if (row == rows.end()) return std::nullopt;
        return unlessEmpty(npcFleet(target, idsAt(row->second, 17, kPositions)));
    }
    if (type == 2) return specialStageFleet(id);
    if (type == 4) {
        // A slot's stage is the first of its row's list.
        for (const Fields& f : LibraryManager::parse(configFolder(), "playGameStageData.txt").rows) {
            if (intAt(f, 1) != id) continue;
            const auto stages = LibraryManager::listAt(f, 2);
            return stages.empty() ? std::nullopt : specialStageFleet(Convert::intOr(stages.front(), 0));
        }
    }
    return std::nullopt;
}

std::optional<TacticInfo> guardStageFleet(int stage) {
    const auto rows = rowsOf("defenceStageData.txt");
    const auto row = rows.find(stage);
    if (row == rows.end()) return std::nullopt;
    return unlessEmpty(npcFleet(std::to_string(stage), idsAt(row->second, 4, 6)));
}

}  // namespace standin
