#pragma once
// One touch at a time (the mouse on the desktop), delivered to node handlers.
//
// At "began" the handlers of the running scene's visible, touch-enabled nodes are asked front to
// back in draw order, each only when the point lies in its hit area: its cascade box, or for the
// node holding a clipping node's content (a list's strip of rows) the whole clipped region. A
// claiming node (its handler returns true) that swallows, the default, hides the touch from all
// beneath; one that does not lets the nodes beneath be asked too. The claimers alone get the moves
// and the end; a cancel ends the touch with `cancelled` set. Hidden nodes and those under a hidden
// ancestor get no touch; transparent ones do; under a clipping node, only inside its region.

#include "engine/Geometry.h"

#include <memory>
#include <vector>

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 location;          // design-space point now
    Vec2 previousLocation;  // at the previous event of this touch
    Vec2 startLocation;     // at "began"
    bool cancelled = false; // the end came from a cancel
};

class TouchDispatcher {
public:
    // Design-space points. A "began" while a touch is down is ignored (one touch at a time);
    // moves and ends without a touch down are ignored.
    void began(Vec2 p);
    void moved(Vec2 p);
    void ended(Vec2 p);
    void cancelled(Vec2 p);
    void cancelled() { cancelled(m_touch.location); }

    bool isTouchDown() const { return m_down; }
    // Nodes that claimed the current touch and still exist.
    size_t claimerCount() const;
    // Drops the current touch without telling anyone (director reset).
    void reset();

private:
    void finish(Vec2 p, bool cancelled);
    void deliver();

    Touch m_touch;
    bool m_down = false;
    std::vector<std::weak_ptr<Node>> m_claimers;
    std::vector<std::shared_ptr<Node>> m_candidates;  // reused between touches
};

}  // namespace engine
