/*
 * Lists the nodes a touch could meet and decides whether one of them takes it. touchTargets()
 * walks the tree in draw order, narrowing the clip on the way down; takesTouch() does not look at
 * that clip, so a caller has to test it separately.
 */
#include "support/TouchTargets.h"

#include "engine/ClippingNode.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace testsupport {

namespace {

void collect(engine::Node* n, std::optional<engine::Rect> clip, std::vector<TouchTarget>& out) {
    if (!n->isVisible()) return;
    if (n->kind() == engine::NodeKind::ClippingNode) {
        const engine::Rect region = static_cast<engine::ClippingNode*>(n)->worldClippingRegion();
        // The clip is a copy for this subtree, so siblings keep the wider one.
        clip = clip ? intersectionOf(*clip, region) : region;
    }
    const auto& kids = n->sortedChildren();
    size_t i = 0;
    // Children with a negative z order are drawn behind their parent and so come before it in the
    // list.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i].get(), clip, out);
    if (n->isTouchEnabled()) out.push_back({n, clip});
    for (; i < kids.size(); ++i) collect(kids[i].get(), clip, out);
}

}  // namespace

engine::Rect intersectionOf(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that do not meet give a size of 0, not a negative one: spans 0..10 and 20..30
    // give width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<TouchTarget> touchTargets(engine::Node* root) {
    std::vector<TouchTarget> out;
    if (root) collect(root, std::nullopt, out);
    return out;
}

bool takesTouch(engine::Node& n, engine::Vec2 p) {
    if (!engine::TouchDispatcher::inHitArea(n, p)) return false;
    auto ownBox = [&n](engine::Vec2 q) {
        const engine::Size s = n.contentSize();
        return n.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height}).containsPoint(q);
    };
    if (auto* b = dynamic_cast<engine::Button*>(&n)) return b->isEnabled() && ownBox(p);
    if (auto* c = dynamic_cast<engine::CheckBox*>(&n)) return c->isEnabled() && ownBox(p);
    if (auto* m = dynamic_cast<engine::MenuItemLabel*>(&n)) return m->isEnabled() && ownBox(p);
    if (dynamic_cast<engine::EditBox*>(&n)) return ownBox(p);
    return true;
}

}  // namespace testsupport
