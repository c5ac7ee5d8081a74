/*
 * Reads goods rows and scouting tiers from text tables by column position and answers lookups over
 * them. The row constructors use the first column as both id and key, and the ListedTable aliases
 * hold the finished rows. The queries return pointers into that storage, not copies.
 */
#include "shop/ShopTables.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

// The numbers follow the column order of the file, so a column inserted there shifts those after
// it.
ShopRow::ShopRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    enable = intAt(f, 2);
    itemType = intAt(f, 3);
    itemId = intAt(f, 4);
    name = textAt(f, 5);
    type = intAt(f, 6);
    saleValue = intAt(f, 7);
    costType = intAt(f, 8);
    order = intAt(f, 9);
    reqLevel = intAt(f, 10);
    reqVIPLevel = intAt(f, 11);
    countLimit = intAt(f, 12);
}

SpyRow::SpyRow(const LibraryManager::Fields& f, const std::string&) {
    id = intAt(f, 1);
    key = id;
    name_1 = textAt(f, 2);
    freeCount = intAt(f, 3);
    cd = intAt(f, 4);
    itemId = intAt(f, 5);
    credit = intAt(f, 6);
    gold = intAt(f, 7);
}

namespace ShopDataLib {
namespace {
using Table = ListedTable<ShopRow, "shopData.txt">;
// Rows come in ascending id order, as the map yields them. Neither enable nor order is looked at,
// so filtering and sorting are left to the caller.
std::vector<const ShopRow*> ofKind(int kind) {
    std::vector<const ShopRow*> out;
    for (const auto& [id, row] : Table::rows())
        if (row.type == kind) out.push_back(&row);
    return out;
}
}  // namespace

void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const ShopRow* getShopDataById(int id) { return Table::find(id); }
const std::map<int, ShopRow>& getShopData() { return Table::rows(); }
std::vector<const ShopRow*> walk() {
    std::vector<const ShopRow*> out;
    // The ids 1, 2, 3 and 5 give three rows: the gap at 4 ends the walk. Without a row 1 the list
    // is empty.
    for (int id = 1;; ++id) {
        const ShopRow* r = Table::find(id);
        if (!r) break;
        out.push_back(r);
    }
    return out;
}
std::vector<const ShopRow*> getShopDataByCampType() { return ofKind(KIND_CAMP); }
std::vector<const ShopRow*> getShopDataByBiwuType() { return ofKind(KIND_DUEL); }
// Compares the item sold, not the row id, and ignores itemType and shop kind; of two rows selling
// the same item the lower id wins.
const ShopRow* getDataById(int itemId) {
    for (const auto& [id, row] : Table::rows())
        if (row.itemId == itemId) return &row;
    return nullptr;
}
}  // namespace ShopDataLib

namespace SpyDataLib {
namespace {
using Table = ListedTable<SpyRow, "spyData.txt">;
}  // namespace
void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }
void load() { Table::load(); }
const SpyRow* getDataBySpyId(int id) { return Table::find(id); }
}  // namespace SpyDataLib
