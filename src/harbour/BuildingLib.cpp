/*
 * Parses two tables into rows found by key: buildings by id, and levels with one entry per
 * building in each row. The building table is registered with the library manager, while the level
 * table waits for ensureLoaded(). The levels' file order is kept beside the rows, because a
 * building's top level is taken from that order.
 */
#include "harbour/BuildingLib.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

namespace {

DataTable<BuildingRow>& buildings() {
    static DataTable<BuildingRow> t;
    return t;
}

// Level rows keep their file order, which the top-level rule reads.
struct LevelTable {
    DataTable<BuildingLevelRow> rows;
    std::vector<int> order;
    bool read = false;
};
LevelTable& levels() {
    static LevelTable t;
    return t;
}

bool validId(int id) { return id >= 1 && id <= 6; }

}  // namespace

BuildingRow::BuildingRow(const LibraryManager::Fields& f, const std::string& tableName) : id(intAt(f, 1)) {
    key = id;
    const std::string sid = std::to_string(id);
    name = Config_LocaleText::transConfig(tableName, 2, sid);
    desc = Config_LocaleText::transConfig(tableName, 3, sid);
    icon = textAt(f, 4);
}

BuildingLevelRow::BuildingLevelRow(const LibraryManager::Fields& f, const std::string&) : level(intAt(f, 1)) {
    key = level;
    // Columns per building, in file order: staff, tech, oil refinery, shipyard, dock (cost,
    // required centre level, extra); then the command centre (cost, supply gold).
    const int order[] = {2, 3, 6, 4, 5};
    // The five triples fill columns 2 to 16, so the dock, last in the list, takes 14 to 16 and the
    // command centre takes 17 and 18.
    int col = 2;
    for (int id : order) {
        entries[id] = {intAt(f, col), intAt(f, col + 1), intAt(f, col + 2)};
        col += 3;
    }
    entries[1] = {intAt(f, col), 0, intAt(f, col + 1)};
}

namespace BuildingLib {

void processData(const std::string& folder, const std::string& fileName) { buildings().processData(folder, fileName); }

void load() {
    buildings().clear();
    LibraryManager::registerTable("building.txt", processData);
    BuildingDataLib::load();
}

const BuildingRow* getDataById(int id) { return buildings().find(id); }

}  // namespace BuildingLib

namespace BuildingDataLib {

void processData(const std::string& folder, const std::string& fileName) {
    LevelTable& t = levels();
    // Set before parsing, so a file that yields no rows is not read again by ensureLoaded() until
    // load() resets the table.
    t.read = true;
    t.order.clear();
    t.rows.processData(folder, fileName, [&t](const LibraryManager::Fields& f) { t.order.push_back(intAt(f, 1)); });
}

void load() { levels() = LevelTable{}; }

void ensureLoaded() {
    if (!levels().read) processData(std::string(Config::RES_ROOT) + "config/", FILE_NAME);
}

int getBuildingMaxLvById(int id) {
    if (!validId(id)) return 0;
    int top = 0;
    // The last priced row wins, not the highest number: costs 100, 200 and 0 for levels 1, 2 and 3
    // give 2. An unread table gives 0.
    for (int level : levels().order) {
        const BuildingLevelRow* row = levels().rows.find(level);
        if (row && row->entries[id].upgradeCost > 0) top = level;
    }
    return top;
}

const BuildingLevelEntry* getDataByIdAndLv(int id, int level) {
    if (!validId(id)) return nullptr;
    // A level past the last row gives null, which callers asking for level + 1 have to expect.
    const BuildingLevelRow* row = levels().rows.find(level);
    return row ? &row->entries[id] : nullptr;
}

const BuildingLevelEntry* getBuildingReqLmtById(int id, int level) { return getDataByIdAndLv(id, level); }

}  // namespace BuildingDataLib
