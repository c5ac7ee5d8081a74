#pragma once
// The three formation tables: every formation with its one or two fleet bonuses and the stage
// that unlocks it ("manual.txt"), the manuals and gold of each formation level
// ("manualupdate.txt"), and the ten formation stars with their bonuses ("manualstar.txt").
// Loaded once at start, read-only afterwards.

#include "frame/DataTable.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ManualRow {
    ManualRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;
    int targetType1 = 0, buff1 = 0, value1 = 0, value1rate = 0;
    std::string intro1;
    int targetType2 = 0, buff2 = 0, value2 = 0, value2rate = 0;  // buff2 0: one bonus only
    std::string intro2;
    int stage = 0;      // its first two digits are the chapter plus 9
    std::string desc1;  // unlock hint: three pieces split by "|" around chapter and stage name
    std::string desc2;
    std::string icon;

    // The bonuses at a level (from 1): the base value plus the rate for every level past the first.
    int firstValue(int level) const { return value1 + (level - 1) * value1rate; }
    int secondValue(int level) const { return value2 + (level - 1) * value2rate; }
};

struct ManualUpdateRow {
    ManualUpdateRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int level = 0;
    int manual = 0;  // formation manuals (item 1261) to reach the level
    long long gold = 0;
};

struct ManualstarRow {
    ManualstarRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;
    int num = 0;
    int level = 0;
    int buff = 0;   // 2 fire attack, 4 explosive attack, 6 fire defence, 8 explosive defence, 10 hp
    int value = 0;  // hundredths of a per cent
    int quality = 0;
};

// The item a formation level costs besides gold.
inline constexpr int FORMATION_MANUAL_ITEM = 1261;

namespace ManualDataLib {
void load();
// The rows from id 1 upward, up to the first missing id.
std::vector<const ManualRow*> getDataList();
const ManualRow* getDataById(int id);
}  // namespace ManualDataLib

namespace ManualUpdateDataLib {
void load();
// The manuals and gold of the level; 0 and 0 for a level the table lacks.
std::pair<int, long long> getCostAndCountByLevel(int level);
int getMaxLevel();
}  // namespace ManualUpdateDataLib

namespace ManualstarDataLib {
void load();
// The star rows by their level, highest first.
std::vector<const ManualstarRow*> getDataList();
// The star row of the star level; nothing for 0 or a level without a row.
const ManualstarRow* getDataByLevel(int starLevel);
// The summed bonuses of the stars reached, each as "12.5%".
struct Totals {
    std::string huogong, baogong, huofang, baofang, shengming;
};
Totals getTotalDataByLevel(int starLevel);
// Hundredths of a per cent as the shortest decimal with "%": 1250 reads "12.5%".
std::string percent(long long hundredths);
}  // namespace ManualstarDataLib
