#pragma once
// What the two Christmas screens share: a row's reward (name in its quality colour, icon, and the
// detail view a touch on the icon opens), the touch-release wiring of their labels, the countdown.

#include "engine/Node.h"

#include <functional>

namespace ChristmasViews {

struct Reward {
    int type = 0, id = 0, count = 0;
    float iconScale = 1;
    bool countlessGold = false;  // gold's name already holds its amount
    bool goldDetail = false;     // gold opens the reward list popup as items do
};

// Fills "name" and "icon" of a row for its reward; every state is set, since the list reuses rows.
void drawReward(engine::Node* row, const Reward& reward);
// A touch released on the node runs fn; earlier handlers are replaced.
void onRelease(engine::Node* node, std::function<void()> fn);
// One second of either screen's countdown: the end's toast at zero, else the days, hours and
// minutes left in the label; nothing once past.
void tickCountdown(long long& remaining, engine::Node* label);

}  // namespace ChristmasViews
