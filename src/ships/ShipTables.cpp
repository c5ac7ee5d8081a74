/*
 * Turns the fields of three text tables into typed rows and serves them by key, and picks random
 * ship names. The upgrade and buff tables leave loading and lookup to ListedTable. The name table
 * handles its own, because its rows are numbered by a running counter that must return to 0 before
 * each load of the file.
 */
#include "ships/ShipTables.h"

#include "engine/Random.h"
#include "frame/Config_LocaleText.h"

#include <vector>

using LibraryManager::intAt;

namespace {

// The running key of the name rows, reset at each load of the file.
int& nameKey() {
    static int k = 0;
    return k;
}

}  // namespace

ShipNameRow::ShipNameRow(const LibraryManager::Fields& f, const std::string& table) {
    // The key is the row's place in the load, 1 for the first, and not its id.
    key = ++nameKey();
    id = intAt(f, 1);
    // The name comes from the locale lookup by table, column 2 and row id, so id has to be set
    // first.
    chName = Config_LocaleText::transConfig(table, 2, std::to_string(id));
    engName = intAt(f, 3);
    country = intAt(f, 4);
}

ShipUpgradeRow::ShipUpgradeRow(const LibraryManager::Fields& f, const std::string&) {
    level = intAt(f, 1);
    // The level doubles as the key, which lets getUpgradeDataByLevel pass a level straight to
    // find.
    key = level;
    // Columns 2 to 7 fill quality[0] to quality[5].
    for (int q = 0; q < 6; ++q) quality[q] = intAt(f, 2 + q);
}

AdvancedBuffRow::AdvancedBuffRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    // Keyed by id, which is what getDataById searches with.
    key = id;
    buffType1 = intAt(f, 2);
    buffValue1 = intAt(f, 3);
    des = Config_LocaleText::transConfig(table, 4, std::to_string(id));
}

namespace ShipNamelDataLib {
namespace {
DataTable<ShipNameRow>& table() {
    static DataTable<ShipNameRow> t;
    return t;
}
}  // namespace

void processData(const std::string& folder, const std::string& fileName) {
    // Must come before the rows are built, since each constructor advances the counter.
    nameKey() = 0;
    table().processData(folder, fileName);
}

void load() {
    // Leaves the table empty and registers the reader; rows appear once processData is called for
    // the file.
    table().clear();
    nameKey() = 0;
    LibraryManager::registerTable("shipName.txt", processData);
}

const std::map<int, ShipNameRow>& rows() { return table().rows(); }

std::string getRandomNameByCountryAndShipType(int country, int shipType) {
    // The empty function means no name is refused.
    return getRandomNameByCountryAndShipType(country, shipType, {});
}

std::string getRandomNameByCountryAndShipType(int country, int shipType,
                                              const std::function<bool(const std::string&)>& refused) {
    std::vector<const ShipNameRow*> kept;
    for (const auto& [key, row] : table().rows()) {
        // Country and type are read from the id's digits, not from the country column: 100312
        // splits into 10 and 03, which matches country 1 and ship type 3.
        const std::string digits = std::to_string(row.id);
        // A shorter id lacks the two full digit pairs, and std::stoi would throw on an empty
        // second one.
        if (digits.size() < 4) continue;
        if (std::stoi(digits.substr(0, 2)) != country * 10) continue;
        if (std::stoi(digits.substr(2, 2)) != shipType) continue;
        kept.push_back(&row);
    }
    if (refused) {
        std::vector<const ShipNameRow*> free;
        for (const ShipNameRow* row : kept)
            if (!refused(row->chName)) free.push_back(row);
        // Refusal is a preference: when every matching name is refused, the full list stays and
        // one of them is still picked.
        if (!free.empty()) kept.swap(free);
    }
    // An empty text tells the caller that no row matched, and keeps the range below from ending at
    // -1.
    if (kept.empty()) return {};
    const int pick = engine::Random::range(0, static_cast<int>(kept.size()) - 1);
    return kept[static_cast<size_t>(pick)]->chName;
}

}  // namespace ShipNamelDataLib

namespace ShipUpgradeLib {
using Table = ListedTable<ShipUpgradeRow, "shipUpgrade.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const ShipUpgradeRow* getUpgradeDataByLevel(int level) { return Table::find(level); }

const std::map<int, ShipUpgradeRow>& getUpgradeList() { return Table::rows(); }

}  // namespace ShipUpgradeLib

namespace AdvancedBuffLib {
using Table = ListedTable<AdvancedBuffRow, "AdvancedbuffData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

const AdvancedBuffRow* getDataById(int id) { return Table::find(id); }

}  // namespace AdvancedBuffLib
