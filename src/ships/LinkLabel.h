#pragma once
// The dock's and the shipyard's text link to the collection atlas (toolkit/TextLink.h).

#include "engine/Node.h"

namespace ShipViews {

// The link "atlas_link" (its underline "atlas_link_line"), its text's left edge at x: a tap while
// `stillOpen()` asks for the owned blueprints, on which the atlas opens.
void addAtlasLink(engine::Node* parent, float x, bool (*stillOpen)());

}  // namespace ShipViews
