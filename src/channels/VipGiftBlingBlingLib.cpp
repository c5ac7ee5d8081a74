#include "channels/VipGiftBlingBlingLib.h"

#include "frame/DataTable.h"

using LibraryManager::intAt;
using LibraryManager::textAt;

VipGiftShineRow::VipGiftShineRow(const LibraryManager::Fields& f, const std::string&)
    : key(textAt(f, 1)), giftId(intAt(f, 3)), itemid(intAt(f, 5)) {}

namespace {

DataTable<VipGiftShineRow>& table() {
    static DataTable<VipGiftShineRow> t;
    return t;
}

}  // namespace

namespace VipGiftBlingBlingLib {

void load() {
    table().clear();
    LibraryManager::registerTable("vipGiftBlingBling.txt", processData);
}

void processData(const std::string& folder, const std::string& fileName) { table().processData(folder, fileName); }

bool checkExist(int giftId, int itemId) {
    for (const auto& [key, row] : table().rows())
        if (row.giftId == giftId && row.itemid == itemId) return true;
    return false;
}

}  // namespace VipGiftBlingBlingLib
