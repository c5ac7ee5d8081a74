/*
 * Loads the shine table into rows of key, gift id and item id, and answers whether a given gift
 * and item stand together in one of them.
 */
#include "channels/VipGiftBlingBlingLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

VipGiftShineRow::VipGiftShineRow(const LibraryManager::Fields& f, const std::string&)
    : key(textAt(f, 1)), giftId(intAt(f, 3)), itemid(intAt(f, 5)) {}

namespace VipGiftBlingBlingLib {

using Table = ListedTable<VipGiftShineRow, "vipGiftBlingBling.txt">;

void load() { Table::load(); }

void processData(const std::string& folder, const std::string& fileName) { Table::processData(folder, fileName); }

// The table's key is a text, so the pair is sought row by row.
bool checkExist(int giftId, int itemId) {
    for (const auto& [key, row] : Table::rows())
        if (row.giftId == giftId && row.itemid == itemId) return true;
    return false;
}

}  // namespace VipGiftBlingBlingLib
