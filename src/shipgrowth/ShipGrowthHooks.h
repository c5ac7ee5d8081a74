#pragma once
// What the ship-growth screens lead to in features not built yet. An unset hook tells the player
// the way is not open yet and changes nothing.

#include <functional>
#include <optional>

namespace ShipGrowthHooks {

struct Hooks {
    // Shop, not built yet: ShopSystem.SetShopSystem_Open(true) with the scouting-data, bag and
    // shop requests (the shipyard's closing row; the shop opens on its reply).
    std::function<void()> openShop;
};
Hooks& hooks();

}  // namespace ShipGrowthHooks
