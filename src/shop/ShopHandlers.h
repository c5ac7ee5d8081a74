#pragma once
// The handlers of the shop and scouting replies.

namespace ShopHandlers {

// Fills the handler rows; ShopSystem::load calls it. The ticket purchase's row is filled only
// while SHOP_V_3 is on.
void registerShopHandlers();

}  // namespace ShopHandlers
