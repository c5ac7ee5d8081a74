#pragma once
// What the welfare controller calls of screens not built yet: the welfare centre screen and its
// reward-received popup (the welfare centre's second half), and the ship-model recharge screen
// (recharge and VIP), and the oil-field guard's VIP prompt. Each hook is named after the call it stands for; the issue that builds the
// screen replaces its hooks with direct calls and deletes them here. An unset hook does nothing.

#include "welfare/ActivitySystem.h"

#include <functional>

class DseActivityData;

namespace ActivitySeams {

using Mode = ActivitySystem::Mode;

struct Hooks {
    // ActivityShowPanel.new (record id, stored id).
    std::function<void(int recordId, int itemId)> activityShowPanelNew;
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
