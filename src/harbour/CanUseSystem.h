#pragma once
// The home screen's red-dot flags: 22 booleans, each written by the model, reply handler or
// screen that knows its condition and read by the HUDs that draw the marks. Also keeps the last
// welfare-centre status record and derives the free-oil, recharge-reward and spending-rebate
// marks from it.
//
// The player state, the tables and the HUD live in features above the toolkit; they hand their
// readers and redraw functions in through setSources/setHud (an unset reader reads as zero,
// empty or false, an unset redraw does nothing).

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class DseActivityData;
class DseActiveTips;

namespace CanUseSystem {

// A row of the recharge-reward or the spending-rebate table.
struct RewardRow {
    int id = 0;
    int cashCount = 0;
};

struct Sources {
    std::function<int()> unreadMail;                              // PlayerOptData.getUnreadmail
    std::function<int()> unclaimedMail;                           // PlayerOptData.getUngetmail
    std::function<std::pair<long long, long long>()> paperCosts;  // (senior, junior) cheapest exchange
    std::function<long long()> juniorPaper;                       // the player's junior paper points
    std::function<long long()> seniorPaper;                       // the player's senior paper points
    std::function<int()> playerLevel;
    std::function<int64_t()> displayTime;                         // the player's display clock
    std::function<std::vector<RewardRow>()> rechargeRewardRows;
    std::function<std::vector<RewardRow>()> costRewardRows;
    std::function<bool()> rechargeEventRunning;                   // the server-open recharge event runs
    std::function<bool()> spendingRebateOpen;
};

struct Hud {
    std::function<void()> showActivityOilCanUse;  // redraws the free-oil note
    std::function<void()> showActivityCanUse;     // redraws the activity mark
};

// All flags false, no status record, no listener; keeps the sources and the HUD hooks.
void load();
void setSources(Sources s);
// The sources in place, for a feature that fills its own readers without wiping the others'.
Sources& sources();
void setHud(Hud h);

// Registers the player-record listener (EVENT_MAIL_FALG). Once per run, from the main loop's init.
void init();

void setMailUseFlag(bool on);
bool getMailUseFlag();
void setPartUseFlag(bool on);
bool getPartUseFlag();
void setBagUseFlag(bool on);
bool getBagUseFlag();
void setActivityUseFlag(bool on);
bool getActivityUseFlag();
void setActivityOilUseFlag(bool on);
bool getActivityOilUseFlag();
void setGuardUseFlag(bool on);
bool getGuardUseFlag();
void setGuardQuestionUseFlag(bool on);
bool getGuardQuestionUseFlag();
void setShipUseFlag(bool on);
bool getShipUseFlag();
void setScienceUseFlag(bool on);
bool getScienceUseFlag();
void setMilitaryUseFlag(bool on);
bool getMilitaryUseFlag();
void setChargeUseFlag(bool on);
bool getChargeUseFlag();
void setSoldierUseFlag(bool on);
bool getSoldierUseFlag();
void setShopUseFlag(bool on);
bool getShopUseFlag();
void setSupplyUseFlag(bool on);
// False while the player is below level 9, whatever the flag holds.
bool getSupplyUseFlag();
void setJianzhangUseFlag(bool on);
bool getJianzhangUseFlag();
void setLimitUseFlag(bool on);
bool getLimitUseFlag();
void setMonthUseFlag(bool on);
bool getMonthUseFlag();
void setMedalUseFlag(bool on);
bool getMedalUseFlag();
void setFriendUseFlag(bool on);
bool getFriendUseFlag();
void setChatUseFlag(bool on);
bool getChatUseFlag();
void setActivityYYHDUseFlag(bool on);
bool getActivityYYHDUseFlag();
bool getActivityXFFLUseFlag();

// The thirteen flags that the server's badge message carries, in its handler's order (activity,
// guard, ship, charge, soldier, shop, supply, limited war, friend, medal, science, month sign-in,
// captain). The handler then dispatches EVENT_MAIN_UI_FALG and redraws the HUD marks.
void applyActiveTips(const DseActiveTips& msg);

// The last welfare-centre status record (a copy), or none before the first one.
void setActivityData(const DseActivityData& record);
const DseActivityData* getActivityData();

// Free-oil check, every second from the main loop's tick.
void CheckGetOil();
// Whether recharge reward id / spending-rebate id may still be claimed.
bool isCanGetGood(int id);
bool XFFLisCanGetGood(int id);
void CheckActivityYYHD();
void CheckActivityXFFL();
// Turns the free-oil flag on at a full hour of the display clock.
void CheckAllCanUseByTime();

}  // namespace CanUseSystem
