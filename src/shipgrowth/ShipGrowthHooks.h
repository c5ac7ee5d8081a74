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
    // Fleet line-up, not built yet: MarinePanel.getIsFromChangePanel / _2 and their reopening,
    // asked in that order when the shipyard closes; true when one of them reopened its list.
    std::function<bool()> marineReturn;
    // Fleet line-up, not built yet: MarinePanel.onCloseBtnClicked (the back chains of the training
    // and skill screens).
    std::function<void()> marineClose;
    // Recharge and VIP, not built yet: whether the VIP row of a level has autoTenTrain 1 (nothing
    // for a level without a row), and ViplDataLib.getautoTenTrain, the lowest such level.
    std::function<std::optional<bool>(int vipLevel)> vipAutoTenTrain;
    std::function<std::optional<int>()> vipAutoTenTrainLevel;
};
Hooks& hooks();

}  // namespace ShipGrowthHooks
