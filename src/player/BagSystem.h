#pragma once
// The bag controller: opens the bag screen in its two steps (flag, then the bag list), sends
// item use and sale requests, and turns their replies into toasts and reward popups.

#include "player/ItemsShowPanel.h"

#include <functional>
#include <vector>

class DseUseProp;
class DseSellProp;

namespace WarehouseSystem {

// Open flag false.
void load();

// The next bag list reply opens the bag screen while the flag is set.
void SetWarehouseSystem_Open(bool flag);
bool isOpenFlagSet();
// Called on every bag list reply (after the bag model is rebuilt, before EVENT_REFRESH_ITEM):
// opens the bag screen when the flag is set and clears it.
void openPanel();

// DceUseProp behind the busy overlay (mode 1); itemType is accepted and not used.
void bagitemUseById(int itemId, int itemType = 0, int useten = 0);
// DceSellProp, no overlay.
void bagitemSellById(int itemId, int count);
void openBagSellPanel(int itemId);
// The items-received popup in its bag-chest form; its open-one-more uses itemId again.
void BagChestOpenPanel(const std::vector<RewardRecord>& drops, int ignored, int itemId);

// Reply handling, called by the message handlers.
void onUsePropReply(const DseUseProp& msg);
void onSellPropReply(const DseSellProp& msg);


}  // namespace WarehouseSystem
