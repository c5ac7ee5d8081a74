/*
 * Reads three text tables into rows and answers lookups on them. Each row constructor picks its
 * fields by column number, and the ListedTable of each namespace keeps the rows under the key that
 * constructor sets. The load functions must run before the lookups. The star queries build on one
 * another: getTotalDataByLevel takes the sorted list, adds up the values of the stars reached and
 * has percent turn the sums into text.
 */
#include "lineup/FormationTables.h"

#include "frame/Config_LocaleText.h"

#include <algorithm>

using LibraryManager::intAt;
using LibraryManager::textAt;
using LibraryManager::wholeAt;

// Numbers come from the row's own fields. The texts in columns 2, 7, 12, 14 and 15 are asked of
// the locale by table name, column and id, so moving a column in the file means changing its
// number here.
ManualRow::ManualRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    const std::string sid = textAt(f, 1);
    name = Config_LocaleText::transConfig(table, 2, sid);
    targetType1 = intAt(f, 3);
    buff1 = intAt(f, 4);
    value1 = intAt(f, 5);
    value1rate = intAt(f, 6);
    intro1 = Config_LocaleText::transConfig(table, 7, sid);
    targetType2 = intAt(f, 8);
    buff2 = intAt(f, 9);
    value2 = intAt(f, 10);
    value2rate = intAt(f, 11);
    intro2 = Config_LocaleText::transConfig(table, 12, sid);
    stage = intAt(f, 13);
    desc1 = Config_LocaleText::transConfig(table, 14, sid);
    desc2 = Config_LocaleText::transConfig(table, 15, sid);
    icon = textAt(f, 16);
}

ManualUpdateRow::ManualUpdateRow(const LibraryManager::Fields& f, const std::string&) {
    level = intAt(f, 1);
    key = level;
    manual = intAt(f, 2);
    gold = wholeAt(f, 3);
}

ManualstarRow::ManualstarRow(const LibraryManager::Fields& f, const std::string& table) {
    id = intAt(f, 1);
    key = id;
    name = Config_LocaleText::transConfig(table, 2, textAt(f, 1));
    num = intAt(f, 3);
    level = intAt(f, 4);
    buff = intAt(f, 5);
    value = intAt(f, 6);
    quality = intAt(f, 7);
}

namespace ManualstarDataLib {
using Table = ListedTable<ManualstarRow, "manualstar.txt">;
void load() { Table::load(); }
}  // namespace ManualstarDataLib

namespace ManualDataLib {
using Table = ListedTable<ManualRow, "manual.txt">;
void load() { Table::load(); }
}  // namespace ManualDataLib

namespace ManualUpdateDataLib {
using Table = ListedTable<ManualUpdateRow, "manualupdate.txt">;
void load() { Table::load(); }
}  // namespace ManualUpdateDataLib

namespace ManualDataLib {
std::vector<const ManualRow*> getDataList() {
    std::vector<const ManualRow*> out;
    // Stops at the first gap: with ids 1, 2 and 4 the list holds 1 and 2.
    for (int id = 1; const ManualRow* r = Table::find(id); ++id) out.push_back(r);
    return out;
}
const ManualRow* getDataById(int id) { return id >= 1 ? Table::find(id) : nullptr; }
}  // namespace ManualDataLib

namespace ManualUpdateDataLib {
std::pair<int, long long> getCostAndCountByLevel(int level) {
    const ManualUpdateRow* r = Table::find(level);
    // A missing level gives the same pair as a level that costs nothing, so the caller has to
    // check the range itself.
    return r ? std::pair<int, long long>{r->manual, r->gold} : std::pair<int, long long>{0, 0};
}
// The row count stands for the highest level, which holds while the levels run from 1 without a
// gap.
int getMaxLevel() { return static_cast<int>(Table::size()); }
}  // namespace ManualUpdateDataLib

namespace ManualstarDataLib {
std::vector<const ManualstarRow*> getDataList() {
    std::vector<const ManualstarRow*> out;
    for (const auto& [id, row] : Table::rows()) out.push_back(&row);
    // The pointers lead into the table's own rows, and rows of equal level keep the table's order.
    std::stable_sort(out.begin(), out.end(), [](const ManualstarRow* a, const ManualstarRow* b) { return a->level > b->level; });
    return out;
}

// The table is keyed by id, so a star level finds the row whose id equals it; the level column
// plays no part here.
const ManualstarRow* getDataByLevel(int starLevel) { return Table::find(starLevel); }

std::string percent(long long hundredths) {
    const bool negative = hundredths < 0;
    const long long v = negative ? -hundredths : hundredths;
    std::string out = std::to_string(v / 100);
    // 1205 gives 12 and a rest of 5, written as a tens digit 0 and a units digit 5: "12.05%". A
    // rest of 50 drops its last zero, and a rest of 0 drops the point as well.
    if (const long long frac = v % 100; frac != 0) {
        out += '.';
        out += static_cast<char>('0' + frac / 10);
        if (frac % 10) out += static_cast<char>('0' + frac % 10);
    }
    return (negative ? "-" : "") + out + "%";
}

Totals getTotalDataByLevel(int starLevel) {
    // Star level S is made of the S stars of lowest level: the end of the list sorted highest first.
    const auto list = getDataList();
    long long sums[11] = {};
    const int reached = std::clamp(starLevel, 0, static_cast<int>(list.size()));
    for (int i = 0; i < reached; ++i) {
        // Counts from the back: with ten rows, i = 0 reads index 9, the lowest star.
        const ManualstarRow* r = list[list.size() - 1 - static_cast<size_t>(i)];
        // Keeps an unexpected buff number from writing outside the eleven sums.
        if (r->buff >= 0 && r->buff <= 10) sums[r->buff] += r->value;
    }
    return {percent(sums[2]), percent(sums[4]), percent(sums[6]), percent(sums[8]), percent(sums[10])};
}
}  // namespace ManualstarDataLib
