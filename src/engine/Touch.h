#pragma once
// One touch at a time (the mouse on the desktop), delivered to node handlers.
//
// At "began" the handlers of the running scene's visible, touch-enabled nodes are asked front to
// back in draw order, each only when the point lies in its hit area: its cascade box, or for the
// node holding a clipping node's content (a list's strip of rows) the whole clipped region. A
// claiming node (its handler returns true) that swallows, the default, hides the touch from all
// beneath; one that does not lets the nodes beneath be asked too. Then each node that scrolls
// what a claimer lies in (Node::setDragAxis) is asked as well, innermost first, with `forDrag`
// set: the touch may become its drag, but a tap stays the widget's. The claimers alone get the
// moves and the end; a cancel ends the touch for them with `cancelled` set.
//
// The engine cancels claimers itself, so that such a touch never acts:
// - A scrolling claimer takes the touch over once it lies kDragDistance or more from where it
//   began along that claimer's axis (a list taking a drag begun on a button of its row): the
//   other claimers are cancelled and it gets the rest.
// - A screen opened in front of a held touch (a panel, an alert, the busy overlay: a swallowing
//   node added to the scene since the touch began, standing in front of its claimers where the
//   finger is) cancels all of them, at the next move, end or frame; the rest of the touch goes to
//   no one.
// Hidden nodes and those under a hidden ancestor get no touch; transparent ones do; under a
// clipping node, only inside its region.

#include "engine/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Node;

enum class TouchPhase { Began, Moved, Ended };

// How far from where it began, along a scrolling node's axis, a touch becomes that node's drag.
inline constexpr float kDragDistance = 5;

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    Vec2 location;          // design-space point now
    Vec2 previousLocation;  // at the previous event of this touch
    Vec2 startLocation;     // at "began"
    bool cancelled = false; // the end came from a cancel
    bool forDrag = false;   // offered to a scrolling node for a widget it holds, which keeps the tap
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
    // Once a frame, before the draw: a screen opened in front of the held touch cancels it.
    void update();

    bool isTouchDown() const { return m_down; }
    // Nodes that claimed the current touch and still exist.
    size_t claimerCount() const;
    // Drops the current touch without telling anyone (director reset).
    void reset();

    // Whether a touch that begins at the point is offered to the node (its hit area, above),
    // the node being shown there within its clips.
    static bool inHitArea(Node& n, Vec2 p);

private:
    struct Claim {
        std::weak_ptr<Node> node;
        bool forDrag = false;
    };

    void finish(Vec2 p, bool cancelled);
    void deliver();
    void offerToScrollers(Vec2 p, std::vector<const Node*>& asked);
    void takeDrag();
    bool cancelIfCovered();
    bool covered();
    // Every claimer but `keep` gets the end, cancelled, and nothing more of the touch.
    void cancelClaimers(const Node* keep);

    Touch m_touch;
    bool m_down = false;
    bool m_taken = false;          // a scrolling claimer took the touch over
    uint64_t m_lastAtBegan = 0;    // Node::lastArrival() as the touch began
    std::vector<Claim> m_claimers;
};

}  // namespace engine
