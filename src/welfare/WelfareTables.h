#pragma once
// The welfare centre's static tables: the activity items, the daily sign-in, the open-server days,
// the level gifts, the VIP daily gift, the growth fund, the recharge rewards, the spending rebate,
// the invitation score rewards, the seven-day exchange, the mystery-shop goods and the monthly
// sign-in calendar (the ranking rewards are ConsumptionexchangeDataLib). Loaded once at start,
// read-only afterwards; a lookup of a missing key gives null. `reward_1` and `reward` columns are
// gift ids of GiftDataLib unless said otherwise.

#include "frame/DataTable.h"

#include <map>
#include <string>
#include <vector>

struct ActivityitemRow {
    ActivityitemRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    std::string name;  // locale
    int type = 0;
    int quality = 0;
    int canStack = 0, pvTime = 0;
    std::string pvDate;
    int saleType = 0, saleValue = 0, autoUse = 0;
    std::string icon;
    std::string desc;  // locale
};

namespace ActivityitemLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const ActivityitemRow* getItemById(int id);
const std::map<int, ActivityitemRow>& getItemList();
}  // namespace ActivityitemLib

// A day (or level) and the gift it gives.
struct GiftDayRow {
    GiftDayRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int reward_1 = 0;
};

// The seven days of the daily sign-in, by day.
namespace SignInRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GiftDayRow* getListByGiftId(int day);
}  // namespace SignInRewardDataLib

struct MonthRewardRow {
    MonthRewardRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int day = 0;
    int reward_1 = 0;
    std::string time;
};

// The open-server days: 1 to 30 for players of the first series, 31 to 60 (day + 30) for new users.
namespace MonthRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const MonthRewardRow* getListByGiftId(int day);
// Day 1's time ("2014-09-01-00:00:00") as device-local seconds, parsed once; 0 without it.
long long getRegisterTime();
}  // namespace MonthRewardDataLib

// The level gifts, by the level that unlocks them.
namespace LevelRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GiftDayRow* getListByGiftId(int level);
const std::map<int, GiftDayRow>& getDataList();
}  // namespace LevelRewardDataLib

// The daily VIP gift, by VIP level.
namespace VipRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GiftDayRow* getListByGiftId(int vipLevel);
}  // namespace VipRewardDataLib

struct GrowUpRow {
    GrowUpRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;     // step, 1 to n without gaps
    int level = 0;  // player level the step needs
    int cash = 0;   // diamonds it pays
};

namespace GrowUpDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const GrowUpRow* getListById(int step);
const std::map<int, GrowUpRow>& getDataList();
}  // namespace GrowUpDataLib

// A tier of the recharge rewards or the spending rebate; a tier of cashCount 0 or less is never
// shown or claimable.
struct CashTierRow {
    CashTierRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int cashCount = 0;
    int reward = 0;  // recharge rewards: a gift id; spending rebate: an item id (its randomId names the gift)
};

namespace RechargeRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CashTierRow* getListByGiftId(int id);
const std::map<int, CashTierRow>& getDataList();
}  // namespace RechargeRewardDataLib

namespace CostRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const CashTierRow* getListByGiftId(int id);
const std::map<int, CashTierRow>& getDataList();
}  // namespace CostRewardDataLib

struct InvitersPointsRewardRow {
    InvitersPointsRewardRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int point = 0;  // invitation score needed
    int reward = 0;
};

namespace InvitersPointsRewardDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const InvitersPointsRewardRow* getDataByid(int id);
const std::map<int, InvitersPointsRewardRow>& getDataList();
}  // namespace InvitersPointsRewardDataLib

struct SevendaysexchangeRow {
    SevendaysexchangeRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;
    int itemid = 0, itemcount = 0;        // the normal reward (item table)
    int vipitemid = 0, vipitemcount = 0;  // the VIP reward
    int viplevel = 0;                     // VIP level the VIP reward needs
    int playerlevel = 0;
};

namespace SevendaysexchangeDataLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const SevendaysexchangeRow* getListById(int id);
const std::map<int, SevendaysexchangeRow>& getDataList();
}  // namespace SevendaysexchangeDataLib

// Goods the mystery shop can offer; a row serves as a reward record (type, item, count).
struct MisteryShopDropRow {
    MisteryShopDropRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int index = 0;  // the goods id the server's offer names
    int id = 0;     // shop id: selects the shop's title
    int type = 0, item = 0, count = 0;
    int costType = 0;
    int costValue = 0;
};

namespace MisteryShopDropLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const MisteryShopDropRow* getDataByIndex(int index);
}  // namespace MisteryShopDropLib

// A day of the monthly sign-in calendar.
struct MonthSignInRow {
    MonthSignInRow(const LibraryManager::Fields& fields, const std::string& table);
    int key = 0;
    int id = 0;     // 1 to n over all months: what the claim names
    int month = 0;  // 1 to 12
    int index = 0;  // day within the month's calendar, from 1
    int type = 0, item = 0, count = 0;
    int vip = 0;     // VIP level named on the cell; 0 none
    int effect = 0;  // 1: the icon carries a light effect
};

namespace MonthSignInLib {
void load();
void processData(const std::string& folder, const std::string& fileName);
const MonthSignInRow* getDataByindex(int id);
// The rows of the month in id order, walking ids 1, 2, 3 ... up to the first id without a row.
std::vector<const MonthSignInRow*> getDayListByMonth(int month);
}  // namespace MonthSignInLib
