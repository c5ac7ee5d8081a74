/*
 * Reads the ship and ship model tables into typed rows and answers lookups by id, by blueprint and
 * by level. Loading registers a reader for each table, and the lookups find rows only after that
 * reader has run. The ship table also fills a second index from blueprint to ship id during the
 * same pass, so the two must be cleared and refilled together. A lookup that finds nothing returns
 * null.
 */
#include "ships/ShipDataLib.h"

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
    // The order of this list is the column order: the first entry reads column 3 and the 36th,
    // country, reads column 38. drawingId is sixth and so reads column 8, the column processData
    // uses for the blueprint index. Inserting or moving an entry shifts every field after it.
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
    // A point whose two numbers the cell does not both give stays at (0, 0).
    auto point = [&](size_t i) {
        return i + 1 < centres.size() ? Point2{Convert::numberOr(centres[i]), Convert::numberOr(centres[i + 1])}
                                      : Point2{};
    };
    // The cell holds x, y, x, y: items 0 and 1 make the right centre, items 2 and 3 the left. With
    // only three items the right centre is set and the left stays at the origin.
    rightCenterPos = point(0);
    leftCenterPos = point(2);
    firePos = listAt(f, 8);
    // Text that does not split into a list is kept whole as a single entry, so it isn't lost.
    if (firePos.empty() && !textAt(f, 8).empty()) firePos.push_back(textAt(f, 8));
    maskRes = listAt(f, 9);
    const double s = numberAt(f, 10);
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
    // emplace never overwrites, so entries left from an earlier read would win over the new file
    // if the index were not emptied here.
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

const ShipRow* getShipDataByPaperId(int paperId) {
    auto it = state().byDrawing.find(paperId);
    return it == state().byDrawing.end() ? nullptr : getShipDataById(it->second);
}

const ShipModelRow* modelOf(const ShipRow& row) { return ShipModelDataLib::getModelById(row.modelId); }

int statAtLevel(int base, int rate, int level) {
    // Tenths of a point per level: the whole part of the whole product, not of each step.
    const long long tenths = static_cast<long long>(rate) * (level - 1);
    // Rounds down for either sign, where plain division would round towards zero. Rate 15 at level
    // 4 makes 45 tenths and adds 4; rate -15 makes -45 and takes away 5. Level 1 leaves the base
    // value unchanged.
    const long long whole = tenths >= 0 ? tenths / 10 : -((-tenths + 9) / 10);
    return base + static_cast<int>(whole);
}

int baseRowId(int id) {
    const std::string text = std::to_string(id);
    if (text.size() < 3 || id < 0) return id;
    // 40705 gives 40700. The result has five digits whatever the length of the id, so 407 also
    // gives 40700 and 1234567 gives 12300.
    return std::stoi(text.substr(0, 3) + "00");
}

}  // namespace ShipDataLib

namespace ShipModelDataLib {
using Table = ListedTable<ShipModelRow, "shipModelData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const ShipModelRow* getModelById(int id) { return Table::find(id); }

}  // namespace ShipModelDataLib
