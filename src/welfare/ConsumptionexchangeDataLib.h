#pragma once
// The ranking rewards ("Consumptionexchange.txt"): one row per reward tier of a ranking, its
// tiers at fixed distances from the ranking's first row.

#include "frame/LibraryManager.h"

#include <map>
#include <string>
#include <vector>

struct ConsumptionexchangeRow {
    ConsumptionexchangeRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int itemid = 0;
    int mailid = 0;
    int giftid = 0;  // the gift that lists a tier's reward
};

namespace ConsumptionexchangeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const ConsumptionexchangeRow* getDataById(int id);
const ConsumptionexchangeRow* getListById(int id);
// The whole table by id.
const std::map<int, ConsumptionexchangeRow>& getDataList();
// The rows start, +1, +2, +3 and +5 (the treasure hunt's tiers); a missing id gives no entry.
std::vector<const ConsumptionexchangeRow*> getGhostListByStartId(int start);
// The rows start, +1, +2, +5 and +10 (the limited draws' tiers).
std::vector<const ConsumptionexchangeRow*> getXianshizhanjianListById(int start);
}  // namespace ConsumptionexchangeDataLib
