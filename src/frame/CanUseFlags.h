#pragma once
// The home screen's red-dot flags as they are held: each written by the model, reply handler or
// screen that knows its condition and read by the HUDs that draw the marks, and the last
// welfare-centre status record. It includes no feature, so a feature that sets or reads a flag
// is tied to nothing through it; what derives flags from other records is harbour/CanUseSystem.h.
//
// A setter also sends the event that redraws its flag's mark (frame/EventDefines.h), each time it
// is called, so no caller pairs the two:
//   EVENT_MAIN_UI_FALG: mail, charge, medal, friend, supply (the menu's marks);
//   EVENT_ACTIVITY_FALG: activity, free oil, recharge reward (the welfare button's marks);
//   EVENT_BUILD_FLAG: ship, science, captain (the harbour's buildings);
//   EVENT_BAG_FLAG, EVENT_PART_FLAG, EVENT_SOLDIER_FLAG, EVENT_GUARD_FALG, EVENT_SHOP_FALG,
//   EVENT_CHAT_FALG, EVENT_MONTH_SIGN_FLAG, EVENT_MILITARY_FALG: their one flag each;
//   EVENT_QUESTION_FALG: the quiz, with the seconds its countdown shows.
// The limited war's mark is drawn as the HUD lays out its event icons and the spending rebate's
// flag has no mark, so those two setters send nothing.

class DseActivityData;

namespace CanUseSystem {

// All flags false, no status record (CanUseSystem::load, at each run).
void resetFlags();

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
// The quiz's mark goes with its countdown: the event carries the seconds left.
void setGuardQuestionUseFlag(bool on, long long secondsLeft);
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
// The supply flag as set; the HUD reads it through getSupplyUseFlag (CanUseSystem.h), which
// holds it off below level 9.
void setSupplyUseFlag(bool on);
bool supplyUseFlagAsSet();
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
void setActivityXFFLUseFlag(bool on);
bool getActivityXFFLUseFlag();

// The last welfare-centre status record (a copy), or none before the first one.
void setActivityData(const DseActivityData& record);
const DseActivityData* getActivityData();

}  // namespace CanUseSystem
