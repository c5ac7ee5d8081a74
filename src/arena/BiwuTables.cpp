/*
 * Turns rows of the two tables into structs and puts a small namespace in front of each table,
 * which passes loading and lookup on to a ListedTable. A row constructor reads its fields by
 * column number and sets its own key, the value that getDataById takes.
 */
#include "arena/BiwuTables.h"

#include "frame/Config_LocaleText.h"

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::textAt;

GlobalArenaRewardRow::GlobalArenaRewardRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    homeID = intAt(f, 2);
    endID = intAt(f, 3);
    // Both lists stay text, so a caller has to convert an entry before calculating with it.
    gold = listAt(f, 4);
    prestige = listAt(f, 5);
}

GlobalArenaWorshipRow::GlobalArenaWorshipRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    // The lookup takes the table's name, the column number 2 and the id as text, not the text of
    // column 2 itself.
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    coshType = intAt(f, 3);
    costValue = intAt(f, 4);
    addPrestige = intAt(f, 5);
    addItemID = intAt(f, 6);
    count = intAt(f, 7);
    // Must follow the read of count. A row with id 7 and count 2 is found by getDataById(2), not
    // by 7.
    key = count;
}

namespace GlobalArenaRewardDataLib {
using Table = ListedTable<GlobalArenaRewardRow, "GlobalArenaReward.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const std::map<int, GlobalArenaRewardRow>& getListData() { return Table::rows(); }
const GlobalArenaRewardRow* getDataById(int id) { return Table::find(id); }
}  // namespace GlobalArenaRewardDataLib

namespace GlobalArenaWorshipDataLib {
using Table = ListedTable<GlobalArenaWorshipRow, "GlobalArenaWorship.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const GlobalArenaWorshipRow* getDataById(int count) { return Table::find(count); }
}  // namespace GlobalArenaWorshipDataLib
