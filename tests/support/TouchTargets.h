#pragma once
// What a touch begun at a point meets, as the touch dispatcher (engine/Touch.h) offers it: the
// visible touch-enabled nodes in draw order with the clips that bound where they take touches,
// and whether a node takes a touch at a point. Shared by the tap check and the walk's finger on
// the lists.

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <optional>
#include <vector>

namespace testsupport {

struct TouchTarget {
    engine::Node* node;
    std::optional<engine::Rect> clip;  // where the enclosing clipping nodes let it take touches
};

// The candidates under root, back to front in draw order; hidden subtrees are skipped whole.
std::vector<TouchTarget> touchTargets(engine::Node* root);

// Whether a touch beginning there is offered to the node (its hit area) and, for the engine's
// tappable widgets, taken: inside their own box while enabled. Any other node claims what it is
// offered.
bool takesTouch(engine::Node& n, engine::Vec2 p);

engine::Rect intersectionOf(const engine::Rect& a, const engine::Rect& b);

}  // namespace testsupport
