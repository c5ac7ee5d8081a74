#pragma once
// The home screen's red-dot flags: 22 booleans, each written by the model, reply handler or
// screen that knows its condition and read by the HUDs that draw the marks. Also keeps the last
// welfare-centre status record and derives the free-oil, recharge-reward and spending-rebate
// marks from it.
//
// The player state, the home HUD, the blueprint exchange costs, the welfare tables, the
// server-open recharge event and the spending rebate's event switch are read and redrawn directly.

#include <optional>
#include <vector>

class DseActivityData;
class DseActiveTips;

namespace CanUseSystem {

// All flags false, no status record; listens to the level-ups and the welfare data
// (EVENT_PLAYER_LEVEL_UP, EVENT_ACTIVITY_DATA_FLAG), not yet to the player record.
void load();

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
