#pragma once
// Where a label's text is drawn: the world box of its measured lines, and the small rectangle
// sums the reading checks of these tests use.

#include "engine/Geometry.h"
#include "engine/Label.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

namespace camptest {

inline float areaOf(const engine::Rect& r) { return std::max(0.f, r.size.width) * std::max(0.f, r.size.height); }

inline engine::Rect overlapOf(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The world box of the label's drawn lines; nothing when it shows no text.
inline std::optional<engine::Rect> drawnText(engine::Label& l) {
    std::optional<engine::Rect> box;
    const engine::AffineTransform world = l.nodeToWorldTransform();
    for (const engine::Label::Line& line : l.lines()) {
        if (line.text.find_first_not_of(" \t") == std::string::npos || line.width <= 0) continue;
        const engine::Rect r = world.applyToRect({line.offset.x, line.offset.y, line.width, l.lineHeight()});
        if (!box) {
            box = r;
            continue;
        }
        const float x0 = std::min(box->minX(), r.minX()), y0 = std::min(box->minY(), r.minY());
        const float x1 = std::max(box->maxX(), r.maxX()), y1 = std::max(box->maxY(), r.maxY());
        box = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return box;
}

inline std::string describeBox(const engine::Rect& r) {
    return fmt::format("({:.0f},{:.0f} {:.0f}x{:.0f})", r.minX(), r.minY(), r.size.width, r.size.height);
}

}  // namespace camptest
