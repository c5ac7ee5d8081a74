#pragma once
// The duel's two tables: the reward of each rank band by grade ("GlobalArenaReward.txt", keyed by
// id) and the two worship options ("GlobalArenaWorship.txt", keyed by its count column, the gear
// of a worship request).

#include "frame/DataTable.h"

#include <map>
#include <string>
#include <vector>

struct GlobalArenaRewardRow {
    GlobalArenaRewardRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int homeID = 0;  // first rank of the band
    int endID = 0;   // last rank of the band
    std::vector<std::string> gold;      // by grade 0, 1, 2
    std::vector<std::string> prestige;  // by grade 0, 1, 2
};

struct GlobalArenaWorshipRow {
    GlobalArenaWorshipRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;
    int coshType = 0;
    int costValue = 0;
    int addPrestige = 0;
    int addItemID = 0;
    int count = 0;
};

namespace GlobalArenaRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const std::map<int, GlobalArenaRewardRow>& getListData();
const GlobalArenaRewardRow* getDataById(int id);
}  // namespace GlobalArenaRewardDataLib

namespace GlobalArenaWorshipDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GlobalArenaWorshipRow* getDataById(int count);
}  // namespace GlobalArenaWorshipDataLib
