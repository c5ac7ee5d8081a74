#pragma once
// The stand-in's mystery shop and monthly sign-in, as a game server keeps them inside the welfare
// record: the goods' prices and contents from the goods table, the refresh paid for with a free
// refresh, a refresh item or diamonds, the free refreshes earned every two hours up to the VIP
// level's cap, and the sign-in of the calendar's next day. From the scenario's "welfare" section:
//   "misteryshop": {"accrue": true, "refreshprice": 50}
// "accrue" false: the server never earns a free refresh (a client waiting for one asks in vain).

#include "Server.h"

#include <nlohmann/json.hpp>

class DseActivityData;
class DropList;

namespace standin::welfare {

struct ShopRules {
    bool accrue = true;
    int refreshPrice = 50;
};
ShopRules shopRules(const nlohmann::json* section);

// The refresh item, taken before diamonds once the free refreshes are used up.
inline constexpr int kRefreshItem = 1219;

// Earns the free refreshes due since the last one, up to the cap of the player's VIP level.
void accrue(Server& server, const ShopRules& rules, DseActivityData& record);
// Buys the goods at the slot: 0 bought; 4 sold out or no such slot; 6 too few diamonds or gold.
int buy(Server& server, DseActivityData& record, int slot);
// A new offer: 0 refreshed; 3 no free refresh, no refresh item and too few diamonds.
int refresh(Server& server, const ShopRules& rules, DseActivityData& record);
// Signs the calendar day of that row: 0 signed (its reward in `reward`, twice for a player of the
// day's VIP level); 1 today already signed; 2 not the next day of this month. A row the calendar
// lacks takes `fallback` as its reward.
int signMonth(Server& server, DseActivityData& record, int rowId, const DropList& fallback, DropList& reward);

}  // namespace standin::welfare
