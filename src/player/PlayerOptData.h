#pragma once
// The one in-memory record of the logged-in player, filled from each DseUserData, and the client
// clock. The server decides every value; the model stores them and derives a few display values.
// Never cleared during a run: a later record overwrites it field by field.
//
// Two clocks: the raw server time (getOldServerTime) for intervals, recovery timers, countdowns
// and day numbers; the display time (getServerTime) = raw + zone * 3600 - the device's offset,
// for texts and hour-of-day tests made with the device's calendar.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DseUserData;

namespace PlayerOptData {

inline constexpr int OIL_MAX = 120;
inline constexpr int ELECTRIC_MAX = 20;
// The first-charge notice of a month card.
inline constexpr int FIRST_CHARGE_MONTH_CARD = 7;

// Every field and both clocks at their initial values; registers the clock step of the tick,
// the DseUserData steps and the clock entries of the connection.
void load();

// Stores a player record: level-up check first, then every setter in the record's order.
void processData(const DseUserData& msg);
// Compares the first-recharge list and month card with the snapshot; opens the notice 0.2 s later.
void FirstCharge();

// --- clock ---------------------------------------------------------------------------------
void setTimeZone(int zoneHours);
int getTimeZone();
// Raw time = t; display time = t shifted by the stored zone. Store the zone first.
void setServerTime(std::int64_t t);
// One second more on both clocks (first step of the one-second tick).
void addServerTime();
std::int64_t getServerTime();     // display time
std::int64_t getOldServerTime();  // raw server time

// --- record --------------------------------------------------------------------------------
const std::string& getName();
void setName(std::string_view name);
int getHead();
void setHead(int head);
int getCamp();
void setCamp(int camp);
long long getPower();
void setPower(long long power);
long long getGold();
// The wire carries decimal text; the numeric value is stored (0 for a text that is no number).
void setGold(std::string_view text);
void setGold(long long gold);
int getCash();
void setCash(int cash);
int getLevel();
void setLevel(int level);
int getExp();
// Also zeroes the current-exp pair.
void setExp(int exp);
int getReputation();
void setReputation(int v);
int getHonour();
void setHonour(int v);
int getOil();
void setOil(int v);
int getLeaderShip();
void setLeaderShip(int v);
std::int64_t getLastRecoverTime();
void setLastRecoverTime(std::int64_t t);
int getBuildlevels();
void setBuildlevels(int v);
std::int64_t getLastcenterrecoverytime();
void setLastcenterrecoverytime(std::int64_t t);
int getCostcashcount();
void setCostcashcount(int v);
int getTechpoints();
void setTechpoints(int v);
int getCentergoldcount();
void setCentergoldcount(int v);
int getUnreadmail();
void setUnreadmail(int v);
int getUngetmail();
void setUngetmail(int v);
int getJuniorpaper();
void setJuniorpaper(int v);
int getSeniorpaper();
void setSeniorpaper(int v);
int getGuardcount();
void setGuardcount(int v);
int getGuardtreasurestagecount();
void setGuardtreasurestagecount(int v);
int getGuardtransstagecount();
void setGuardtransstagecount(int v);
int getViplevel();
void setViplevel(int v);
int getTotalbuy();
void setTotalbuy(int v);
int getBuyoilcount();
void setBuyoilcount(int v);
int getGuidestep();
void setGuidestep(int v);
int getMonthCardId();
void setMonthCardId(int v);
int getDataDay();
void setDataDay(int v);
int getMonthCardDate();
void setMonthCardDate(int v);
bool getMonthCardGet();
void setMonthCardGet(bool v);
int getRegDayCount();
void setRegDayCount(int v);
int getSweepCount();
void setSweepCount(int v);
const std::vector<int>& getFirstRechargeList();
void setFirstRechargeList(std::vector<int> list);
std::int64_t getserverstarttime();
void setserverstarttime(std::int64_t t);
int getElectric();
void setElectric(int v);
std::int64_t getElectricLastRecoverTime();
void setElectricLastRecoverTime(std::int64_t t);
int getChannel();
void setChannel(int v);
int getMilitaryranktype();
void setMilitaryranktype(int v);
int getMilitaryrankhon();
void setMilitaryrankhon(int v);
std::int64_t getRegtime();
void setRegtime(std::int64_t t);
int getPrestige();
void setPrestige(int v);
int getArenaremaincount();
void setArenaremaincount(int v);
int getTreasureremaincount();
void setTreasureremaincount(int v);
int getCarriageremaincount();
void setCarriageremaincount(int v);

int getOilMax();
int getElectricMax();
std::pair<int, int> getCurrentExpData();
bool getLevelUpFlag();
void setLevelUpFlag(bool on);
// The gold grouped in thousands with ",".
std::string getGoldByThousandsStr();

}  // namespace PlayerOptData
