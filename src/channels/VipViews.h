#pragma once
// What the recharge screen and the VIP level browser share: the player's VIP level with the bar
// towards the next level and the recharge that level still needs.

#include "toolkit/BasePanel.h"

#include <memory>

namespace engine {
class ProgressBar;
}

namespace VipViews {

// Shows the level's title, fills the bar in the layout's "slider" (it runs from empty to the
// share of the next level's recharge in 0.3 s) and the recharge still needed; at the top level
// the next-level texts are hidden. The bar goes into the slider's own "slider" holder; without
// one it goes into the slider itself when `barOnSlider`, else nowhere. Null without a slider.
std::shared_ptr<engine::ProgressBar> showLevelProgress(const BasePanel& panel, int level, int total, bool barOnSlider);

}  // namespace VipViews
