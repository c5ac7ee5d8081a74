#pragma once
// What the duel's screens draw alike: the blue text link with its underline text, and the
// player's large portrait.

#include "engine/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace BiwuViews {

inline constexpr engine::Color3B kLinkBlue{53, 176, 254};
inline constexpr int LINK_TAG = 110;
inline constexpr int LINK_LINE_TAG = 111;

// The link text centred on `at` and its underline text 2 points below it, both size 24 in the
// link colour, tagged LINK_TAG and LINK_LINE_TAG (labels of the parent already carrying those
// tags are removed first). Only the text takes touches: a touch that began on it and ends on it
// runs the action.
void addLink(engine::Node* parent, const std::string& text, const std::string& underline, engine::Vec2 at,
             std::function<void()> onTap);

// The large portrait of a head id, "#person-" + head / 100 + "-" + head % 10.
std::string personFrame(int head);

}  // namespace BiwuViews
