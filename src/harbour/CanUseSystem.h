#pragma once
// The home screen's red-dot flags (held in CanUseFlags.h, which a feature that only sets or reads
// one includes) and what derives them: the free-oil, recharge-reward and spending-rebate marks
// from the welfare-centre status record, the mail and exchange marks from the player record, the
// marks a level-up lights, the server's badge message, and the supply flag's level rule.
//
// The player state, the home HUD, the blueprint exchange costs, the welfare tables, the
// server-open recharge event and the spending rebate's event switch are read and redrawn directly.

#include "frame/CanUseFlags.h"

class DseActiveTips;

namespace CanUseSystem {

// All flags false, no status record (resetFlags); listens to the level-ups and the welfare data
// (EVENT_PLAYER_LEVEL_UP, EVENT_ACTIVITY_DATA_FLAG), not yet to the player record.
void load();

// Registers the player-record listener (EVENT_MAIL_FALG). Once per run, from the main loop's init.
void init();

// False while the player is below level 9, whatever the flag holds.
bool getSupplyUseFlag();

// The thirteen flags that the server's badge message carries, in its handler's order (activity,
// guard, ship, charge, soldier, shop, supply, limited war, friend, medal, science, month sign-in,
// captain); each setter redraws its mark.
void applyActiveTips(const DseActiveTips& msg);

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
