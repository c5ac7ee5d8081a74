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

}  // namespace engine
