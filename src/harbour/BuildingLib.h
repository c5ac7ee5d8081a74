#pragma once
// The building table, "building.txt" (one row per building, keyed by id), and the building level
// table (one row per level, each with an entry per building).

#include "frame/DataTable.h"

#include <string>

struct BuildingRow {
    BuildingRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // locale
    std::string desc;  // locale; shown by the upgrade screen only
    std::string icon;  // highlight picture under RES_BASE_PATH
};

namespace BuildingLib {

// Also empties the level table.
void load();
void processData(const std::string& folder, const std::string& fileName);
// The row of the building, or null.
const BuildingRow* getDataById(int id);

}  // namespace BuildingLib

// One building's entry of a level row. upgradeReqlvl is the command-centre level required (0 for
// the command centre, whose tab asks for the player's level instead); extra is the column that
// follows (storage, tech limit, recovery time, ship level limit, dock size or supply gold).
struct BuildingLevelEntry {
    int upgradeCost = 0;
    int upgradeReqlvl = 0;
    int extra = 0;
};

struct BuildingLevelRow {
    BuildingLevelRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int level = 0;
    BuildingLevelEntry entries[7];  // by building id; [0] unused
    int staffStorage() const { return entries[2].extra; }
    int techLimit() const { return entries[3].extra; }
    int oilFactoryRecoveryTime() const { return entries[6].extra; }
    int shipFactorylvlLimit() const { return entries[4].extra; }
    int yardNumLimit() const { return entries[5].extra; }
    int centerAddGold() const { return entries[1].extra; }
};

namespace BuildingDataLib {

inline constexpr int BUILD_CENTER = 1;
inline constexpr int BUILD_STAFF = 2;
inline constexpr int BUILD_TECH = 3;
inline constexpr int BUILD_SHIPFACTORY = 4;
inline constexpr int BUILD_YARD = 5;
inline constexpr int BUILD_OILFACTORY = 6;

inline constexpr const char* FILE_NAME = "buildingData.txt";

// The table is not read at start: the upgrade screen reads it when it first opens.
void load();
void processData(const std::string& folder, const std::string& fileName);
void ensureLoaded();
// The highest level of the building: the last row, in file order, with an upgradeCost above 0.
int getBuildingMaxLvById(int id);
// upgradeCost and upgradeReqlvl of the row for the building (upgradeReqlvl 0 for the command
// centre); none when the row or the building does not exist.
const BuildingLevelEntry* getBuildingReqLmtById(int id, int level);
const BuildingLevelEntry* getDataByIdAndLv(int id, int level);

}  // namespace BuildingDataLib
