#pragma once
// The three part tables: the parts themselves ("parts.txt"), the gold of each part upgrade level
// ("partsUpgradeData.txt") and the pieces that compose a part ("partspieces.txt"). Loaded once at
// start, read-only afterwards.

#include "frame/DataTable.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

struct PartRow {
    PartRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name;  // table text of column 2
    int type = 0;      // 1 weapon, 2 radar, 3 armour, 4 engine
    int equipfor = 0;  // ship-type mask: bit 2^(t-1) for ship type t
    int quality = 0;
    int upgradeType = 0;       // attribute kind of the main value
    double upgradeValue = 0;   // main-value gain per upgrade level
    int remouldType = 0;       // attribute kind of the remould bonus
    std::vector<std::string> remouldValue;      // entry n: bonus at remould level n, in 1/100 %
    std::vector<std::string> remouldCostPoint;  // entry n: technology points to reach level n
    int decomposepoints = 0;
    std::string icon;
    std::string desc_l;  // table text of column 13
    int basicValue = 0;

    // Entry n (from 1) of a list column as a number; nothing past its end.
    static std::optional<double> entry(const std::vector<std::string>& list, int n);
    // The main value at an upgrade level: basicValue + upgradeValue x (level - 1), rounded down.
    long long mainValue(int upgradeLevel) const;
};

struct PartsUpgradeRow {
    PartsUpgradeRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int level = 0;
    std::vector<std::string> upCost[6];  // by quality 1..6: entry t is the gold for part type t
};

struct PartspiecesRow {
    PartspiecesRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;  // piece-set number followed by a two-digit piece number
    int part_id = 0;
    std::string name;
    std::string icon;
    int npc_rate = 0;
    int user_rate = 0;
    std::string desc;
};

namespace PartDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const PartRow* getPartById(int id);
const std::map<int, PartRow>& rows();
}  // namespace PartDataLib

namespace PartsUpgradeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
// The gold of reaching `level` for a part of that quality and type, as text; "0" when the table
// has no such level (or the row no such entry).
std::string getUpCostByLevelAndQuiality(int level, int quality, int partType);
// The number of rows: the highest part upgrade level.
int getPartsMaxLevel();
}  // namespace PartsUpgradeDataLib

namespace PartspiecesDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const PartspiecesRow* getDataByid(int id);
const std::map<int, PartspiecesRow>& getDataList();
// The number of pieces of a set: rows whose id without its last two digits is the set number.
int getPiecesCount(int setNumber);
}  // namespace PartspiecesDataLib
