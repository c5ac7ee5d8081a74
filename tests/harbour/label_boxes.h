#pragma once
// Where a label's text stands against its box and the screen, in world points, for the tests of
// screens that hold long amounts and names.

#include "engine/Geometry.h"
#include "engine/Label.h"

#include <optional>

namespace labelboxes {

// The box of the label's drawn lines.
inline engine::Rect textOf(engine::Label* l) {
    std::optional<engine::Rect> out;
    for (const engine::Label::Line& line : l->lines()) {
        const engine::Rect r =
            l->nodeToWorldTransform().applyToRect({line.offset.x, line.offset.y, line.width, l->lineHeight()});
        out = out ? out->unionWith(r) : r;
    }
    return out.value_or(engine::Rect{});
}
// The node's own box.
inline engine::Rect boxOf(engine::Node* n) {
    const engine::Size s = n->contentSize();
    return n->nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
}
// Within, a point of slack for rounding.
inline bool within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() - 1 && inner.maxX() <= outer.maxX() + 1 && inner.minY() >= outer.minY() - 1 &&
           inner.maxY() <= outer.maxY() + 1;
}

}  // namespace labelboxes
