#pragma once
// The science level table, "scienceData.txt": per level, the price of raising each science to it.

#include "frame/DataTable.h"

#include <string>

// The price of one science's level. costItem only says whether research items are asked for;
// costCount is how many of item RESEARCH_ITEM.
struct ScienceCost {
    int costGold = 0;
    int costItem = 0;
    int costCount = 0;
};

struct ScienceLevelRow {
    ScienceLevelRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int level = 0;
    ScienceCost costs[6];  // by science id; [0] unused
};

namespace ScienceDataLib {

inline constexpr int AMMO = 1;
inline constexpr int AIR = 2;
inline constexpr int MACHINE = 3;
inline constexpr int ELEC = 4;
inline constexpr int IRON = 5;
inline constexpr int RESEARCH_ITEM = 1005;

void load();
void processData(const std::string& folder, const std::string& fileName);
// The science's entry of the level's row; null when there is no such row.
const ScienceCost* getDataByIdAndLevel(int id, int level);
// The last level, in file order, with a costGold above 0 for the science.
int getMaxLevelById(int id);

// Effect label (locale key) and bonus per level; ids outside 1 to 4 take steel's.
const char* effectKey(int id);
int bonusPerLevel(int id);

}  // namespace ScienceDataLib
