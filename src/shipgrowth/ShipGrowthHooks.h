#pragma once
// What the ship-growth screens lead to in features not built yet. An unset hook tells the player
// the way is not open yet and changes nothing.

#include <functional>
#include <optional>

namespace ShipGrowthHooks {

struct Hooks {
    // Fleet line-up, not built yet: MarinePanel.getIsFromChangePanel / _2 and their reopening,
    // asked in that order when the shipyard closes; true when one of them reopened its list.
    std::function<bool()> marineReturn;
    // Fleet line-up, not built yet: MarinePanel.onCloseBtnClicked (the back chains of the training
    // and skill screens).
    std::function<void()> marineClose;
};
Hooks& hooks();

}  // namespace ShipGrowthHooks
