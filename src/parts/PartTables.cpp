/*
 * Turns the rows of three text tables into typed records and answers lookups on them. Each
 * namespace binds a row type and a file name to a ListedTable and forwards its calls there. List
 * columns stay as text until an accessor picks one entry, counting from 1 and falling back when
 * the position is out of range.
 */
#include "parts/PartTables.h"

#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"

#include <cmath>

using LibraryManager::intAt;
using LibraryManager::listAt;
using LibraryManager::numberAt;
using LibraryManager::textAt;

// Column numbers count from 1. The id is read first because the localized name and description are
// looked up with it.
PartRow::PartRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, std::to_string(id));
    type = intAt(f, 3);
    equipfor = intAt(f, 4);
    quality = intAt(f, 5);
    upgradeType = intAt(f, 6);
    upgradeValue = numberAt(f, 7);
    remouldType = intAt(f, 8);
    remouldValue = listAt(f, 9);
    remouldCostPoint = listAt(f, 10);
    decomposepoints = intAt(f, 11);
    icon = textAt(f, 12);
    desc_l = Config_LocaleText::transConfig(table, 13, std::to_string(id));
    basicValue = intAt(f, 14);
}

// The range check keeps position 0 and positions past the end from being indexed; n 1 reads
// list[0].
std::optional<double> PartRow::entry(const std::vector<std::string>& list, int n) {
    if (n < 1 || n > static_cast<int>(list.size())) return std::nullopt;
    return Convert::asNumber(list[static_cast<size_t>(n - 1)]);
}

// With basicValue 100 and upgradeValue 2.5, level 1 gives 100 and level 4 gives floor(107.5) =
// 107. Rounding happens once, on the sum, so fractions of a level's gain add up over the levels.
long long PartRow::mainValue(int upgradeLevel) const {
    return Convert::asWhole(std::floor(basicValue + upgradeValue * (upgradeLevel - 1))).value_or(0);
}

PartsUpgradeRow::PartsUpgradeRow(const LibraryManager::Fields& f, const std::string&) {
    level = intAt(f, 1);
    key = level;
    // Columns 2 to 7 belong to qualities 1 to 6, so quality q ends up in upCost[q - 1].
    for (int q = 0; q < 6; ++q) upCost[q] = listAt(f, 2 + q);
}

PartspiecesRow::PartspiecesRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    part_id = intAt(f, 2);
    name = Config_LocaleText::transConfig(table, 3, std::to_string(id));
    icon = textAt(f, 4);
    npc_rate = intAt(f, 5);
    user_rate = intAt(f, 6);
    desc = Config_LocaleText::transConfig(table, 7, std::to_string(id));
}

namespace PartDataLib {
using Table = ListedTable<PartRow, "parts.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const PartRow* getPartById(int id) { return Table::find(id); }
const std::map<int, PartRow>& rows() { return Table::rows(); }
}  // namespace PartDataLib

namespace PartsUpgradeDataLib {
using Table = ListedTable<PartsUpgradeRow, "partsUpgradeData.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }

// Quality 3 and part type 2 read upCost[2][1] of the level's row. Row and quality are checked
// before the list is taken, and the type against that list's own length.
std::string getUpCostByLevelAndQuiality(int level, int quality, int partType) {
    const PartsUpgradeRow* row = Table::find(level);
    if (!row || quality < 1 || quality > 6) return "0";
    const auto& list = row->upCost[quality - 1];
    if (partType < 1 || partType > static_cast<int>(list.size())) return "0";
    return list[static_cast<size_t>(partType - 1)];
}

// Equals the highest level only as long as the table lists the levels from 1 without a gap.
int getPartsMaxLevel() { return static_cast<int>(Table::size()); }
}  // namespace PartsUpgradeDataLib

namespace PartspiecesDataLib {
using Table = ListedTable<PartspiecesRow, "partspieces.txt">;
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const PartspiecesRow* getDataByid(int id) { return Table::find(id); }
const std::map<int, PartspiecesRow>& getDataList() { return Table::rows(); }
// Integer division drops the piece number: ids 1201 to 1204 all give 12, so set 12 counts four.
// Each call walks the whole table.
int getPiecesCount(int setNumber) {
    int n = 0;
    for (const auto& [id, row] : Table::rows())
        if (id / 100 == setNumber) ++n;
    return n;
}
}  // namespace PartspiecesDataLib
