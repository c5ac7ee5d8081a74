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
    gold = listAt(f, 4);
    prestige = listAt(f, 5);
}

GlobalArenaWorshipRow::GlobalArenaWorshipRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    coshType = intAt(f, 3);
    costValue = intAt(f, 4);
    addPrestige = intAt(f, 5);
    addItemID = intAt(f, 6);
    count = intAt(f, 7);
    key = count;
}

namespace GlobalArenaRewardDataLib {
namespace {
DataTable<GlobalArenaRewardRow>& table() {
    static DataTable<GlobalArenaRewardRow> t;
    return t;
}
}  // namespace
void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }
void load() {
    table().clear();
    LibraryManager::registerTable("GlobalArenaReward.txt", processData);
}
const std::map<int, GlobalArenaRewardRow>& getListData() { return table().rows(); }
const GlobalArenaRewardRow* getDataById(int id) { return table().find(id); }
}  // namespace GlobalArenaRewardDataLib

namespace GlobalArenaWorshipDataLib {
namespace {
DataTable<GlobalArenaWorshipRow>& table() {
    static DataTable<GlobalArenaWorshipRow> t;
    return t;
}
}  // namespace
void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }
void load() {
    table().clear();
    LibraryManager::registerTable("GlobalArenaWorship.txt", processData);
}
const GlobalArenaWorshipRow* getDataById(int count) { return table().find(count); }
}  // namespace GlobalArenaWorshipDataLib
