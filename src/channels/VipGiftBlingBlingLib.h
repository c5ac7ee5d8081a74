#pragma once
// The VIP gift entries drawn with a shine, "vipGiftBlingBling.txt", keyed by the text of cell 1.

#include "frame/LibraryManager.h"

#include <string>

struct VipGiftShineRow {
    VipGiftShineRow(const LibraryManager::Fields& fields, const std::string& table);
    std::string key;
    int giftId = 0;
    int itemid = 0;
};

namespace VipGiftBlingBlingLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
// True when one row holds exactly this pair.
bool checkExist(int giftId, int itemId);

}  // namespace VipGiftBlingBlingLib
