#pragma once
// The six building records the harbour is built from, rebuilt on every player record.

#include "harbour/BuildingLib.h"

#include <vector>

inline constexpr int BUILD_CENTER = 1;
inline constexpr int BUILD_STAFF = 2;
inline constexpr int BUILD_TECH = 3;
inline constexpr int BUILD_SHIPFACTORY = 4;
inline constexpr int BUILD_YARD = 5;
inline constexpr int BUILD_OILFACTORY = 6;
inline constexpr int BUILDING_COUNT = 6;

struct BuildingRecord {
    int id = 0;
    const BuildingRow* baseData = nullptr;             // the table row; null when the table lacks it
    int serverData = 0;                                 // the building's level
    const BuildingLevelEntry* baseFieldData = nullptr;  // its level-table entry, once that table is read
};

namespace BuildingOptData {

void load();
// Six records, ids 1 to 6 in that order, whatever the table holds. The level of every building
// is the player record's buildlevels.
void processData();
// Index = id - 1.
const std::vector<BuildingRecord>& getBuildingList();
const BuildingRecord* getOptDataById(int id);
int getLevelById(int id);  // 0 when there is no record

}  // namespace BuildingOptData
