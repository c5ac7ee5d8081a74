/*
 * Measures what was drawn for a text and its underline, then gathers mismatches in characters,
 * distance and span into one string; a missing or undrawn label returns at once.
 */
#include "support/LinkCheck.h"

#include "support/TapCheck.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <fmt/format.h>

#include <cmath>

namespace testsupport {

std::string underlineFaults(engine::Node* text, engine::Node* underline, float drop) {
    auto* line = dynamic_cast<engine::Label*>(underline);
    if (!text || !line) return "no text or no underline label";
    engine::Director::instance().measureDrawn();
    const auto t = drawnBox(text), u = drawnBox(line);
    if (!t || !u) return "not drawn";
    std::string faults;
    const auto fault = [&faults](const std::string& f) { faults += (faults.empty() ? "" : "\n") + f; };
    const std::string& chars = line->string();
    // Empty needs its own test: find_first_not_of gives npos for it too.
    if (chars.empty() || chars.find_first_not_of('_') != std::string::npos)
        fault(fmt::format("the underline reads \"{}\"", chars));
    // The drop as drawn: the parent's units through its scale.
    float worldDrop = drop;
    // Subtracting two converted points cancels the parent's position, leaving its scale: a drop of
    // 2 at scale 1.5 becomes 3.
    if (engine::Node* parent = line->parent()) {
        const engine::Vec2 a = parent->convertToWorldSpace({0, 0}), b = parent->convertToWorldSpace({0, drop});
        worldDrop = std::hypot(b.x - a.x, b.y - a.y);
    }
    constexpr float kSlack = 0.5f;
    const float below = t->midY() - u->midY();
    if (std::abs(below - worldDrop) > kSlack) fault(fmt::format("it stands {:.1f} below the text, not {:.1f}", below, worldDrop));
    // Both edges are compared, so an underline of the right width shifted by 1 still fails.
    if (std::abs(u->minX() - t->minX()) > kSlack || std::abs(u->maxX() - t->maxX()) > kSlack)
        fault(fmt::format("it spans x {:.1f}..{:.1f}, the text {:.1f}..{:.1f}", u->minX(), u->maxX(), t->minX(), t->maxX()));
    return faults;
}

}  // namespace testsupport
