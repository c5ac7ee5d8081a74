#pragma once
// The ranking cell "panel_tanbaoitem" that the treasure hunt and both limited-time draws show:
// the player's name, a badge for the top places (else the place as text) and the score.

#include "ships/ShipViews.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RankPlayerList;

namespace TanbaoItemCell {

inline constexpr const char* LAYOUT = "panel_tanbaoitem";
inline constexpr float WIDTH = 360;
inline constexpr float HEIGHT = 50;

struct Entry {
    std::string name;
    int rank = 0;
    int score = 0;
};

// The copies of a ranking's entries, in its order.
std::vector<Entry> entriesOf(const RankPlayerList& list);

// badges: how many top places show a badge (3 for the treasure hunt, 2 for the limited draws);
// countKey: the locale key of the score line.
std::shared_ptr<List> makeList(engine::Node* container, std::function<const std::vector<Entry>&()> data, int badges,
                               std::string countKey);

}  // namespace TanbaoItemCell
