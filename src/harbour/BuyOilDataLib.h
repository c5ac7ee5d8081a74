#pragma once
// Prices of the oil purchases of a day, "buyOilData.txt", keyed by the purchase number.

#include "frame/LibraryManager.h"

#include <string>

struct BuyOilRow {
    BuyOilRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int count = 0;     // purchase number of the day, 1 for the first
    int costCash = 0;  // diamonds for that purchase
};

namespace BuyOilDataLib {

// 25 oil per purchase.
inline constexpr int OIL_PER_PURCHASE = 25;

void load();
void processData(const std::string& folder, const std::string& fileName);
// The row of purchase number n, or null.
const BuyOilRow* getDataBycount(int n);

}  // namespace BuyOilDataLib
