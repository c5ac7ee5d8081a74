#pragma once
// The goods table of every shop that sells goods rows ("shopData.txt": the shop's normal and VIP
// goods, the guild shop, the camp battle shop, the duel exchange) and the scouting tiers
// ("spyData.txt"). Loaded once at start, read-only afterwards.

#include "frame/DataTable.h"

#include <map>
#include <string>
#include <vector>

struct ShopRow {
    ShopRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    int enable = 0;      // 1: offered; anything else keeps the row out of every list
    int itemType = 0;    // reward type of what is sold; 7 a blueprint piece
    int itemId = 0;
    std::string name;    // raw text of the file, shown nowhere
    int type = 0;        // shop kind, below
    int saleValue = 0;   // unit price in the currency of the kind
    int costType = 0;
    int order = 0;       // sort key of the sorted lists
    int reqLevel = -1;   // -1: none
    int reqVIPLevel = 0; // kind 2: VIP level; kind 3: guild level
    int countLimit = -1; // purchase limit code, below
};

namespace ShopDataLib {

// Shop kinds.
inline constexpr int KIND_NORMAL = 1;
inline constexpr int KIND_VIP = 2;
inline constexpr int KIND_GUILD = 3;
inline constexpr int KIND_CAMP = 4;
inline constexpr int KIND_DUEL = 5;
// Purchase limit codes: no limit, one unit a purchase; n >= 1 at most n a day.
inline constexpr int LIMIT_NONE = -1;
inline constexpr int LIMIT_ONE = -2;

void load();
void processData(const std::string& folder, const std::string& fileName);
const ShopRow* getShopDataById(int id);
const std::map<int, ShopRow>& getShopData();
// Rows 1, 2, 3 ... up to the first id without a row: what the goods tabs and the guild shop walk.
std::vector<const ShopRow*> walk();
std::vector<const ShopRow*> getShopDataByCampType();
std::vector<const ShopRow*> getShopDataByBiwuType();
// The first row selling the item, or null.
const ShopRow* getDataById(int itemId);

}  // namespace ShopDataLib

struct SpyRow {
    SpyRow(const LibraryManager::Fields& fields, const std::string& table);

    int key = 0;
    int id = 0;
    std::string name_1;
    int freeCount = 0;
    int cd = 0;      // cool-down of the free draw, seconds
    int itemId = 0;  // ticket item
    int credit = 0;
    int gold = 0;    // bonus gold of a purchase or draw
};

namespace SpyDataLib {

// Scouting tiers: low, mid, high, special, and the ten-pack of the high tier.
inline constexpr int LV1_SPY = 1;
inline constexpr int LV2_SPY = 2;
inline constexpr int LV3_SPY = 3;
inline constexpr int LV4_SPY = 4;
inline constexpr int TEN_PACK = 5;
// Draw modes of the draw and ticket requests.
inline constexpr int MODE_FREE = 1;
inline constexpr int MODE_DIAMOND = 2;
inline constexpr int MODE_TICKET = 3;

void load();
void processData(const std::string& folder, const std::string& fileName);
const SpyRow* getDataBySpyId(int id);

}  // namespace SpyDataLib
