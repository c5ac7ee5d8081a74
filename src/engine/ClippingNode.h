#pragma once
// Shows its children only inside a rectangle given in its own coordinates. The rectangle follows
// the node's and its ancestors' translation and scale (the backend gets it in world space as an
// axis-aligned scissor).

#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(Rect region = {}) {
        auto n = std::make_shared<ClippingNode>();
        n->setClippingRegion(region);
        return n;
    }
    NodeKind kind() const override { return NodeKind::ClippingNode; }
    void setClippingRegion(Rect r) { m_region = r; }
    const Rect& clippingRegion() const { return m_region; }
    // The region in world space (what the backend clips to, before enclosing clips).
    Rect worldClippingRegion() { return nodeToWorldTransform().applyToRect(m_region); }

private:
    Rect m_region;
};

// What a clipping node shows and scrolls (a list's rows, a slider's sheet): it takes a touch
// anywhere in the region its clip shows, though its rows may end short of it (fewer rows than fit,
// the last page), so a drag begun below the last row still moves the list. Anywhere else, and in a
// parent that is no clip, its own box.
class ClipContent : public Node {
public:
    static std::shared_ptr<ClipContent> create() { return std::make_shared<ClipContent>(); }
    bool hitTest(Vec2 worldPoint) override {
        if (Node* p = parent(); p && p->kind() == NodeKind::ClippingNode &&
                                static_cast<ClippingNode*>(p)->worldClippingRegion().containsPoint(worldPoint))
            return true;
        return Node::hitTest(worldPoint);
    }
};

}  // namespace engine
