/*
 * Loads the science level table and answers price lookups from it. load() empties the table and
 * registers processData, which fills the rows by level and notes the levels in file order.
 * getMaxLevelById walks that order, while getDataByIdAndLevel goes straight to a row; bonuses and
 * locale keys are fixed here and do not come from the table.
 */
#include "harbour/ScienceDataLib.h"

#include <vector>

using LibraryManager::intAt;

namespace {
struct Table {
    DataTable<ScienceLevelRow> rows;
    std::vector<int> order;
};
Table& table() {
    static Table t;
    return t;
}
bool validId(int id) { return id >= 1 && id <= 5; }
}  // namespace

ScienceLevelRow::ScienceLevelRow(const LibraryManager::Fields& f, const std::string&) : level(intAt(f, 1)) {
    key = level;
    // Steel comes first in the file although its id is 5.
    const int order[] = {ScienceDataLib::IRON, ScienceDataLib::AMMO, ScienceDataLib::AIR, ScienceDataLib::MACHINE,
                         ScienceDataLib::ELEC};
    // Column 1 holds the level, then three columns follow per science: steel reads 2 to 4, ammo 5
    // to 7, and so on up to ELEC at 14 to 16.
    int col = 2;
    for (int id : order) {
        costs[id] = {intAt(f, col), intAt(f, col + 1), intAt(f, col + 2)};
        col += 3;
    }
}

namespace ScienceDataLib {

void processData(const std::string& folder, const std::string& fileName) {
    // Emptied first, since the row callback appends and a second load would otherwise list the
    // levels twice.
    table().order.clear();
    table().rows.processData(folder, fileName,
                             [](const LibraryManager::Fields& f) { table().order.push_back(intAt(f, 1)); });
}

void load() {
    table().rows.clear();
    table().order.clear();
    LibraryManager::registerTable("scienceData.txt", processData);
}

const ScienceCost* getDataByIdAndLevel(int id, int level) {
    if (!validId(id)) return nullptr;
    const ScienceLevelRow* row = table().rows.find(level);
    return row ? &row->costs[id] : nullptr;
}

int getMaxLevelById(int id) {
    if (!validId(id)) return 0;
    int top = 0;
    for (int level : table().order) {
        const ScienceLevelRow* row = table().rows.find(level);
        // With gold prices 100, 200 and 0 for levels 1 to 3 the result is 2; with no priced level
        // it stays 0.
        if (row && row->costs[id].costGold > 0) top = level;
    }
    return top;
}

const char* effectKey(int id) {
    switch (id) {
        case AMMO: return "panel_science_science_danyao";
        case AIR: return "panel_science_science_hangkong";
        case MACHINE: return "panel_science_science_jixie";
        case ELEC: return "panel_science_science_dianzi";
        default: return "panel_science_science_gangcai";
    }
}

int bonusPerLevel(int id) {
    switch (id) {
        case AMMO:
        case AIR: return 10;
        case MACHINE:
        case ELEC: return 4;
        default: return 30;
    }
}

}  // namespace ScienceDataLib
