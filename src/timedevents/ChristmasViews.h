#pragma once
// What the two Christmas screens share: a row's reward (name in its quality colour, icon, and the
// detail view a touch on the icon opens), the touch-release wiring of their labels, the countdown
// and their lists' data.

#include "engine/Node.h"
#include "toolkit/List.h"

#include <any>
#include <functional>
#include <map>
#include <vector>

namespace ChristmasViews {

struct Reward {
    int type = 0, id = 0, count = 0;
    float iconScale = 1;
    bool countlessGold = false;  // gold's name already holds its amount
    bool goldDetail = false;     // gold opens the reward list popup as items do
};

// Fills "name" and "icon" of a row for its reward; every state is set, since the list reuses rows.
void drawReward(engine::Node* row, const Reward& reward);
// One second of either screen's countdown: the end's toast at zero, else the days, hours and
// minutes left in the label; nothing once past.
void tickCountdown(long long& remaining, engine::Node* label);

// A list's data over a table: as many entries as it has rows, those of the ids asked for that it
// has, in id order.
template <class Row>
void listTable(List::Options& o, const std::map<int, Row>& (*rows)(), const Row* (*byId)(int)) {
    o.get_data_count = [rows] { return static_cast<int>(rows().size()); };
    o.get_data = [byId](int from, int to) {
        std::vector<std::any> out;
        for (int i = from; i <= to; ++i)
            if (const Row* r = byId(i)) out.emplace_back(r);
        return out;
    };
}

}  // namespace ChristmasViews
