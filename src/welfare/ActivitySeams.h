#pragma once
// What the welfare controller calls of the ship-model recharge screen (recharge and VIP), not built
// yet. Each hook is named after the call it stands for; the issue that builds the screen replaces
// them with direct calls and deletes this file. An unset hook does nothing.

#include <functional>

namespace ActivitySeams {

struct Hooks {
    // PayShipModelPanel.new, .updateUI, .ShowNotice (res).
    std::function<void()> payShipModelNew;
    std::function<void()> payShipModelUpdate;
    std::function<void(int res)> payShipModelNotice;
};
Hooks& hooks();

}  // namespace ActivitySeams
