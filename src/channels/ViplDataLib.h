#pragma once
// VIP levels and their privileges, "vip.txt", keyed by level; one row for every level from 0
// (no VIP) to the highest. Screens and controllers all over the client read the row of the
// player's current level.

#include "frame/LibraryManager.h"

#include <optional>
#include <string>

struct VipLevelRow {
    VipLevelRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int level = 0;
    int costCash = 0;         // total recharge that reaches the level
    int dayBuyOilCnt = 0;     // oil purchases a day
    int dayCenterAddCnt = 0;  // paid supply-centre collections a day
    int dayCenterAddPer = 0;  // percent added to the supply centre's gold
    int daySpecialCnt = 0;
    int jjcgoumaicishu = 0;
    int autoShipUp = 0;
    int autoPartUp = 0;
    int autoChestOpen = 0;
    std::string desc;         // privilege text, a locale text of the table
    int saodangcishu = 0;     // campaign sweeps a day; -1 unlimited
    int autoTenTrain = 0;
    int fiftyOpen = 0;
    int buyRefresh = 0;
    int buyChance = 0;
    int autoExplore = 0;
    int itemUseTen = 0;
    int freeRefresh = 0;
    int honour = 0;           // percent added to honour rewards
    int freeChatTimes = 0;
    int robTen = 0;
    int spyFirstDiscount = 0; // thousandths
    int addArenaTimes = 0;
};

namespace ViplDataLib {

void load();
void processData(const std::string& folder, const std::string& fileName);
const VipLevelRow* getDataBylevel(int level);
// The last level of the unbroken run from 1 upward; 0 with only the level-0 row.
int getMaxLevel();
// The lowest level (from 1) whose flag is 1; nothing when none.
std::optional<int> getautoShipUp();
std::optional<int> getautoPartUp();
// As above, remembered once found.
std::optional<int> getautoTenTrain();

// The row of the player's current VIP level, or null.
const VipLevelRow* current();

}  // namespace ViplDataLib
