#pragma once
// The rank-reward rows of the treasure hunt and both limited draws: a place label and the reward
// line of the tier's gift ("   name*count" runs in the quality colour, "、" between them).

#include "ships/ShipViews.h"
#include "welfare/ConsumptionexchangeDataLib.h"

#include <memory>
#include <vector>

namespace RankRewardCell {

enum class Style {
    Tanbao,  // "panel_tanbao_paiming": badges 1 to 3, then 4~5 and 6~10; three gift entries
    Limit,   // "xianshizhanjian_paiming": badges 1 and 2, 3~5, 6~10, then "the others"; four entries
};

inline constexpr float WIDTH = 850;
inline constexpr float HEIGHT = 90;

// The reward line of a gift, as its runs.
std::vector<std::pair<std::string, engine::Color3B>> giftRuns(int giftId, std::size_t most);

std::shared_ptr<List> makeList(engine::Node* container, std::vector<const ConsumptionexchangeRow*> rows, Style style);

}  // namespace RankRewardCell
