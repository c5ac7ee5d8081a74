#pragma once
// The blue text links of the ship screens (the dock's and the shipyard's way to the collection
// atlas, where to get training manuals or skill material): the text and, under it, a second label
// (the link's underline text); the release of a touch on the text runs the action.

#include "engine/Node.h"

#include <functional>
#include <string>

namespace ShipViews {

// The label under the link's text: its text and how far below the text it stands.
struct LinkUnder {
    std::string text;
    float drop = 0;
};

// Adds the link to the parent, its text's left edge at x, centred on y, and the second label of
// the same size and colour beneath it, named name + "_line".
void addLink(engine::Node* parent, const std::string& name, const std::string& text, engine::Vec2 at,
             std::function<void()> onTap, const LinkUnder& under);

// The dock's and the shipyard's link "atlas_link" to the collection atlas, its text's left edge at
// x: a tap while `stillOpen()` asks for the owned blueprints, on which the atlas opens.
void addAtlasLink(engine::Node* parent, float x, bool (*stillOpen)());

}  // namespace ShipViews
