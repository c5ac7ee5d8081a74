/*
 * Turns the rows of two tables into the fleets and rounds of a scripted fight, in the message
 * types the battle uses. Constructing a round row does more than read cells: it also files the
 * finished action in a shared state, ordered by round and action number, which processData then
 * flattens into one DseBattleInfo. The ship table must be loaded before the round table, because
 * each target's maximum hit points are looked up there. The fleets, by contrast, are put together
 * anew on each getTacticInfo call.
 */
#include "battle/VirtualBattle.h"


#include "frame/Config_LocaleText.h"
#include "frame/IODefines.h"
#include "player/PlayerOptData.h"
#include "platform/Log.h"

#include <algorithm>
#include <map>

using LibraryManager::intAt;
using LibraryManager::listAt;

namespace {

// Shared between the row constructors, which fill the actions, and processData, which reads them
// out into info.
struct RoundState {
    // round number -> action position -> action; built while the rows load.
    std::map<int, std::map<int, BattleAction>> actions;
    DseBattleInfo info;
};
RoundState& rounds() {
    static RoundState s;
    return s;
}

DataTable<VirtualBattleShipRow>& ships() {
    static DataTable<VirtualBattleShipRow> t;
    return t;
}
DataTable<VirtualBattleRoundRow>& roundRows() {
    static DataTable<VirtualBattleRoundRow> t;
    return t;
}

// The cells of columns 6 to 9: one number each, or parallel lists.
std::vector<std::string> cells(const LibraryManager::Fields& f, int column, bool single) {
    if (single) return {LibraryManager::textAt(f, column)};
    return listAt(f, column);
}

// An index past the end gives 0, so parallel lists may be shorter than the target list. Wrapping
// the text in a one-field row lets intAt parse it like any other cell.
int numberAt(const std::vector<std::string>& v, size_t i) {
    if (i >= v.size()) return 0;
    LibraryManager::Fields one{LibraryManager::makeField(v[i])};
    return intAt(one, 1);
}

}  // namespace

VirtualBattleShipRow::VirtualBattleShipRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    isMine = intAt(f, 2);
    // The row's own column 3 is not read; the text is asked for by table, column and id.
    name = Config_LocaleText::transConfig(table, 3, std::to_string(id));
    quality = intAt(f, 4);
    shipType = intAt(f, 5);
    modelId = intAt(f, 6);
    hp = intAt(f, 7);
    speed = intAt(f, 8);
    isCaptain = intAt(f, 9);
    position = intAt(f, 10);
}

VirtualBattleRoundRow::VirtualBattleRoundRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    round = intAt(f, 2);
    action = intAt(f, 3);
    actionId = intAt(f, 4);
    skill = intAt(f, 5);

    const LibraryManager::Field* targetCell = LibraryManager::fieldAt(f, 6);
    // The target cell alone decides how all four columns are read: a plain, non-zero number means
    // one value each, anything else goes through listAt.
    const bool single = targetCell && !targetCell->isList && intAt(f, 6) != 0;
    const auto targets = cells(f, 6, single);
    const auto status = cells(f, 7, single);
    const auto damage = cells(f, 8, single);
    const auto hp = cells(f, 9, single);

    BattleAction a;
    a.set_actionshipid(std::to_string(actionId));
    a.set_skillid(skill);
    a.mutable_actionshipdata()->set_id(std::to_string(actionId));
    // Targets lead and the other lists follow by index. With targets 201 and 202, status 1 and 2,
    // damage 50 and 80 but the single hit point entry 150, ship 202 is a critical hit for 80 with
    // 0 hit points left.
    for (size_t i = 0; i < targets.size(); ++i) {
        const int target = numberAt(targets, i);
        const int st = numberAt(status, i);
        BattleUnit* u = a.add_targetlist();
        u->set_id(std::to_string(target));
        u->set_hp(numberAt(hp, i));
        u->set_damage(numberAt(damage, i));
        const VirtualBattleShipRow* ship = VirtualBattleShipDataLib::getDataById(target);
        // A target that is not in the ship table gets a maximum of 0.
        u->set_maxhp(ship ? ship->hp : 0);
        // Status 1 is a plain hit, 2 a critical one, which counts as a hit too; other values are
        // neither.
        u->set_hit(st == 1 || st == 2);
        u->set_cri(st == 2);
    }
    // Two rows with the same round and action number share one place, and the later one replaces
    // the earlier.
    rounds().actions[round][action] = std::move(a);
}

namespace VirtualBattleShipDataLib {

void load() { ships().clear(); }

void processData(const std::string& folder, const std::string& fileName) { ships().processData(folder, fileName); }

const VirtualBattleShipRow* getDataById(int id) { return ships().find(id); }

std::pair<TacticInfo, TacticInfo> getTacticInfo() {
    std::vector<const VirtualBattleShipRow*> own, enemy;
    std::string ownCaptain, enemyCaptain;
    // Rows of neither fleet are left out. If a fleet marks several captains, the last one in table
    // order counts; with none, the captain's id stays empty.
    for (const auto& [id, row] : ships().rows()) {
        if (row.isMine == 1) {
            own.push_back(&row);
            if (row.isCaptain == 1) ownCaptain = std::to_string(row.id);
        } else if (row.isMine == 2) {
            enemy.push_back(&row);
            if (row.isCaptain == 1) enemyCaptain = std::to_string(row.id);
        }
    }
    auto byPosition = [](const VirtualBattleShipRow* a, const VirtualBattleShipRow* b) { return a->position < b->position; };
    // Stable, so ships with equal positions keep their table order.
    std::stable_sort(own.begin(), own.end(), byPosition);
    std::stable_sort(enemy.begin(), enemy.end(), byPosition);
    auto fill = [](TacticInfo& t, const std::vector<const VirtualBattleShipRow*>& rows) {
        for (const VirtualBattleShipRow* r : rows) {
            BattleShip* s = t.add_shiplist();
            s->set_id(std::to_string(r->id));
            s->set_shipid(r->id);
            // The table has one hit point figure per ship, used as both current and maximum, so
            // the ships start undamaged.
            s->set_hp(r->hp);
            s->set_maxhp(r->hp);
            s->set_speed(r->speed);
        }
    };
    std::pair<TacticInfo, TacticInfo> out;
    out.first.set_uid(IODefines::uid());
    out.first.set_captionid(ownCaptain);
    out.first.set_name(PlayerOptData::getName());
    fill(out.first, own);
    out.second.set_uid("1");
    out.second.set_name("");
    out.second.set_captionid(enemyCaptain);
    fill(out.second, enemy);
    return out;
}

}  // namespace VirtualBattleShipDataLib

namespace VirtualBattleRoundDataLib {

void load() {
    roundRows().clear();
    rounds() = RoundState{};
}

void processData(const std::string& folder, const std::string& fileName) {
    RoundState& r = rounds();
    // Must come before the table is read: the row constructors fill this map during that call, and
    // clearing it afterwards would lose the new actions.
    r.actions.clear();
    r.info.Clear();
    roundRows().processData(folder, fileName);
    // Rounds and actions in the order of their numbers; a gap in the numbering is closed up.
    for (auto& [number, actions] : r.actions) {
        BattleRound* round = r.info.mutable_info()->add_roundlist();
        // The original number is kept although the list has no gaps: rounds 1 and 3 stand at
        // indices 0 and 1 with ids 1 and 3.
        round->set_roundid(number);
        for (auto& [position, action] : actions) *round->add_actionlist() = action;
    }
    platform::Log::writef("virtual battle rounds:{}", r.info.info().roundlist_size());
}

// Refers to the shared state, so a later load() or processData() changes what the caller sees.
const DseBattleInfo& getRoundData() { return rounds().info; }

}  // namespace VirtualBattleRoundDataLib
