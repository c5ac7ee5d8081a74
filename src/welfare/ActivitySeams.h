#pragma once
// What the welfare centre calls of screens not built yet: the ship-model recharge screen (recharge
// and VIP) and the oil-field guard's VIP prompt. Each hook is named after the call it stands for;
// the issue that builds the screen replaces it with a direct call and deletes it here. An unset
// hook does nothing.

#include <functional>

namespace ActivitySeams {

struct Hooks {
    // PayShipModelPanel.new, .updateUI, .ShowNotice (res).
    std::function<void()> payShipModelNew;
    std::function<void()> payShipModelUpdate;
    std::function<void(int res)> payShipModelNotice;
    // BuyGuardPanel.new (4) of the oil-field guard: the monthly sign-in's VIP prompt for the day at
    // ActivityTabs::getYQIndex of getYQMonth.
    std::function<void()> buyGuardPanelVip;
};
Hooks& hooks();

}  // namespace ActivitySeams
