#pragma once
// The blue text links of the ship-growth screens (the collection atlas, where to get training
// manuals or skill material): the text with a rule drawn under it, the release of a touch on the
// text runs the action.

#include "engine/Node.h"

#include <functional>
#include <string>

namespace ShipGrowthViews {

// Adds the link to the parent, its text's left edge at x, centred on y.
void addLink(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
             std::function<void()> onTap);

}  // namespace ShipGrowthViews
