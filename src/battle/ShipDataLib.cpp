/*
 * Reads the ship table and the ship model table and answers lookups by id. The load functions
 * empty the tables and register processData with the library manager, so lookups find nothing
 * until the files have been processed. Ships have a second index from blueprint to ship id, filled
 * during the same pass as the rows and cleared along with them.
 */
#include "battle/ShipDataLib.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::numberAt;
using LibraryManager::textAt;

ShipRow::ShipRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string idText = std::to_string(id);
    name = Config_LocaleText::transConfig(table, 2, idText);
    // Position in this list decides the column, from 3 for shipType to 38 for country, which
    // leaves 39 for the description. drawingId falls on column 8, the one processData reads for
    // the blueprint index, so the two must move together.
    int* cols[] = {&shipType,        &atkType,        &quality,         &produceCost,   &remouldCost,
                   &drawingId,       &remouldCount,   &remouldSeniorPaper, &remouldMaterial, &hp,
                   &fire,            &explosion,      &fireDef,         &explosionDef,  &hpRate,
                   &fireRate,        &explosionRate,  &fireDefRate,     &explosionDefRate, &spd,
                   &hit,             &eva,            &cri,             &deCri,         &normalSkill,
                   &activeSkill,     &leaderSkill,    &remouldId,       &remouldLv,     &remouldAddId,
                   &remouldAddValue, &activateAddId,  &modelId,         &icon,          &dirId,
                   &country};
    int column = 3;
    for (int* c : cols) *c = intAt(f, column++);
    desc = Config_LocaleText::transConfig(table, 39, idText);
}

ShipModelRow::ShipModelRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    url = textAt(f, 2);
    classType = textAt(f, 3);
    shipType = intAt(f, 4);
    country = intAt(f, 5);
    deadType = intAt(f, 6);
    const std::vector<std::string> centres = listAt(f, 7);
    // The list runs right x, right y, left x, left y: 10, 20, 30, 40 gives right (10, 20) and left
    // (30, 40). Entries beyond the end of a short list count as 0.
    auto at = [&](size_t i) { return i < centres.size() ? Convert::numberOr(centres[i]) : 0.0; };
    rightCenterPos = {at(0), at(1)};
    leftCenterPos = {at(2), at(3)};
    firePos = listAt(f, 8);
    // A cell with text that yields no list is kept as a single entry, so one plain value works
    // too.
    if (firePos.empty() && !textAt(f, 8).empty()) firePos.push_back(textAt(f, 8));
    maskRes = listAt(f, 9);
    const double s = numberAt(f, 10);
    // A scale of 0 becomes 1, or the model would be drawn with no size.
    scale = s == 0 ? 1 : s;
}

namespace ShipDataLib {
namespace {
struct State {
    DataTable<ShipRow> rows;
    std::map<int, int> byDrawing;  // blueprint id -> first ship id in file order
};
State& state() {
    static State s;
    return s;
}
}  // namespace

void processData(const std::string& folder, const std::string& fileName) {
    State& s = state();
    // The index must be emptied before the rows are read, because emplace never replaces an entry
    // and old ids would win over new ones. For the same reason, if ships 101 and 102 share
    // blueprint 7 in that order, 7 stays with 101.
    s.byDrawing.clear();
    // The map is keyed by id; the blueprint index wants the first ship in file order.
    s.rows.processData(folder, fileName,
                       [&s](const LibraryManager::Fields& f) { s.byDrawing.emplace(intAt(f, 8), intAt(f, 1)); });
}

void load() {
    state().rows.clear();
    state().byDrawing.clear();
    LibraryManager::registerTable("shipData.txt", processData);
}

const ShipRow* getShipDataById(int id) { return state().rows.find(id); }

// Goes from blueprint to id and then through the row table; an unknown blueprint gives null.
const ShipRow* getShipDataByDrawingId(int drawingId) {
    auto it = state().byDrawing.find(drawingId);
    return it == state().byDrawing.end() ? nullptr : getShipDataById(it->second);
}

}  // namespace ShipDataLib

namespace ShipModelDataLib {
namespace {
DataTable<ShipModelRow>& table() {
    static DataTable<ShipModelRow> t;
    return t;
}
}  // namespace

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

void load() {
    table().clear();
    LibraryManager::registerTable("shipModelData.txt", processData);
}

const ShipModelRow* getModelById(int id) { return table().find(id); }

}  // namespace ShipModelDataLib
