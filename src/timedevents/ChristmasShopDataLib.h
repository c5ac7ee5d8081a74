#pragma once
// The Christmas treasure exchange ("ChristmasShop.txt"): per row a reward and its price in the
// five treasure kinds (1 cup, 2 ring, 3 necklace, 4 painting, 5 crown) and the exchanges allowed.
// Ids run 1, 2, 3 ... without gaps; rows below 16 are combinations, from 16 single-kind.

#include "frame/LibraryManager.h"

#include <array>
#include <map>
#include <string>

struct ChristmasShopRow {
    ChristmasShopRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int itemType = 0;  // reward (drop) type
    int itemId = 0;
    int itemnum = 0;
    int saleValuecup = 0, saleValuering = 0, saleValuenecklace = 0, saleValuepainting = 0, saleValuecrown = 0;
    int countLimit = 0;
    // The price of kind k (1 to 5); 0 outside.
    int price(int kind) const;
};

namespace ChristmasShopDataLib {
// Rows from this id on show a single kind's price.
inline constexpr int FIRST_SINGLE_KIND = 16;
void load();
void processData(const std::string& folder, const std::string& fileName);
const ChristmasShopRow* getListById(int id);
const std::map<int, ChristmasShopRow>& getDataList();
}  // namespace ChristmasShopDataLib
