#pragma once
// The home screen's red-dot flags as they are held: each written by the model, reply handler or
// screen that knows its condition and read by the HUDs that draw the marks, and the last
// welfare-centre status record. It includes no feature, so a feature that sets or reads a flag
// is tied to nothing through it; what derives flags from other records is CanUseSystem.h.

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
