#pragma once
// The recharge-every-day rows ("rechargeEveryday.txt"): rows 1 to 7 are the event's days, row 8
// the final prize; each names the gift it grants.

#include "frame/LibraryManager.h"

#include <map>
#include <string>

struct RechargeEveryDayRow {
    RechargeEveryDayRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int recharge = 0;
    int giftid = 0;
};

namespace RechargeEveryDayDataLib {
inline constexpr int FINAL_PRIZE = 8;
void load();
void processData(const std::string& folder, const std::string& fileName);
const RechargeEveryDayRow* getItemById(int id);
const std::map<int, RechargeEveryDayRow>& getItemList();
}  // namespace RechargeEveryDayDataLib
