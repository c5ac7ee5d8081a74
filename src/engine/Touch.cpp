#include "engine/Touch.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {

struct Seen {
    std::shared_ptr<Node> node;
    bool reached;  // the point lies inside every clipping node above it
};

// The visible touch-enabled nodes, back to front in draw order; hidden subtrees are skipped whole.
// What a clipping node cuts away at the point is not drawn there and takes no touch there.
void collect(const std::shared_ptr<Node>& n, Vec2 p, bool reached, std::vector<Seen>& out) {
    if (!n->isVisible()) return;
    if (n->kind() == NodeKind::ClippingNode && !static_cast<ClippingNode&>(*n).worldClippingRegion().containsPoint(p))
        reached = false;
    const auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i], p, reached, out);
    if (n->isTouchEnabled()) out.push_back({n, reached});
    for (; i < kids.size(); ++i) collect(kids[i], p, reached, out);
}

bool callHandler(Node& n, const Touch& t) {
    // Copy: the handler may replace itself.
    Node::TouchHandler h = n.touchHandler();
    if (!h) return false;
    try {
        return h(n, t);
    } catch (const std::exception& ex) {
        platform::Log::writef("engine: touch handler failed: {}", ex.what());
    } catch (...) {
        platform::Log::write("engine: touch handler failed");
    }
    return false;
}

bool askable(const Node& n) { return n.isTouchEnabled() && n.isVisibleInTree() && n.isRunning(); }

bool draggedAlong(DragAxis axis, Vec2 d) {
    const float x = std::fabs(d.x), y = std::fabs(d.y);
    switch (axis) {
        case DragAxis::None: return false;
        case DragAxis::Horizontal: return x >= kDragDistance;
        case DragAxis::Vertical: return y >= kDragDistance;
        case DragAxis::Both: return std::max(x, y) >= kDragDistance;
    }
    return false;
}

std::shared_ptr<Node> parentOf(const Node& n) { return n.parent() ? n.parent()->shared_from_this() : nullptr; }

bool within(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// Whether the node, or a node above it, was added to its tree after `mark`.
bool cameAfter(const Node* n, uint64_t mark) {
    for (; n; n = n->parent())
        if (n->orderOfArrival() > mark) return true;
    return false;
}

}  // namespace

// A node's own hit area (its box, or what it says: a list's content takes the whole region its
// clip shows, see ClipContent); collect() only offers it touches inside every enclosing clip.
bool TouchDispatcher::inHitArea(Node& n, Vec2 p) { return n.hitTest(p); }

void TouchDispatcher::began(Vec2 p) {
    if (m_down) return;
    m_touch = Touch{TouchPhase::Began, p, p, p, false, false};
    m_down = true;
    m_taken = false;
    m_claimers.clear();
    std::vector<const Node*> asked;
    if (auto scene = Director::instance().runningSceneShared()) {
        std::vector<Seen> seen;
        collect(scene, p, true, seen);
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            Node& n = *it->node;
            // Earlier handlers may have hidden, disabled or removed it.
            if (!it->reached || !askable(n) || !inHitArea(n, p)) continue;
            asked.push_back(&n);
            if (!callHandler(n, m_touch)) continue;
            m_claimers.push_back({it->node, false});
            if (n.isTouchSwallowEnabled()) break;
        }
        offerToScrollers(p, asked);
    }
    // What the claimers add as the touch begins is their own doing; a screen opened later is not.
    m_lastAtBegan = Node::lastArrival();
}

// A drag begun on a widget that a scrolling node holds (a button on a list's row) is that node's
// to take: each such node above a claimer is asked once, innermost first.
void TouchDispatcher::offerToScrollers(Vec2 p, std::vector<const Node*>& asked) {
    Touch t = m_touch;
    t.forDrag = true;
    const size_t direct = m_claimers.size();
    for (size_t i = 0; i < direct; ++i) {
        auto claimer = m_claimers[i].node.lock();
        for (auto a = claimer ? parentOf(*claimer) : nullptr; a; a = parentOf(*a)) {
            if (a->dragAxis() == DragAxis::None || std::find(asked.begin(), asked.end(), a.get()) != asked.end()) continue;
            asked.push_back(a.get());
            if (askable(*a) && inHitArea(*a, p) && callHandler(*a, t)) m_claimers.push_back({a, true});
        }
    }
}

void TouchDispatcher::moved(Vec2 p) {
    if (!m_down) return;
    m_touch.previousLocation = m_touch.location;
    m_touch.location = p;
    m_touch.phase = TouchPhase::Moved;
    if (cancelIfCovered()) return;
    takeDrag();
    deliver();
}

void TouchDispatcher::ended(Vec2 p) { finish(p, false); }
void TouchDispatcher::cancelled(Vec2 p) { finish(p, true); }

void TouchDispatcher::finish(Vec2 p, bool cancelled) {
    if (!m_down) return;
    m_touch.previousLocation = m_touch.location;
    m_touch.location = p;
    m_touch.phase = TouchPhase::Ended;
    m_touch.cancelled = cancelled;
    if (!cancelled && !cancelIfCovered()) takeDrag();
    m_down = false;
    deliver();
    m_claimers.clear();
}

void TouchDispatcher::update() {
    if (m_down) cancelIfCovered();
}

void TouchDispatcher::deliver() {
    // Copy: a handler may start a new touch's bookkeeping (reset) while we walk.
    auto claimers = m_claimers;
    Touch t = m_touch;
    for (auto& c : claimers) {
        auto n = c.node.lock();
        if (!n || !n->isTouchEnabled()) continue;
        // A node offered the touch for a drag follows it once it has taken it, so that a press
        // that moves a little on a row's button neither moves nor glides the list.
        if (c.forDrag && !m_taken && t.phase == TouchPhase::Moved) continue;
        t.forDrag = c.forDrag;
        callHandler(*n, t);
    }
}

void TouchDispatcher::takeDrag() {
    if (m_taken) return;
    const Vec2 d = m_touch.location - m_touch.startLocation;
    for (const Claim& c : m_claimers) {
        auto n = c.node.lock();
        if (!n || !draggedAlong(n->dragAxis(), d)) continue;
        m_taken = true;
        cancelClaimers(n.get());
        return;
    }
}

bool TouchDispatcher::cancelIfCovered() {
    // Nothing added anywhere since the touch began: nothing new can cover it.
    if (m_claimers.empty() || Node::lastArrival() == m_lastAtBegan || !covered()) return false;
    cancelClaimers(nullptr);
    return true;
}

// A swallowing node added since the touch began takes touches where the finger is, in front of
// the claimers still shown (any claimer's own new content, a list's new rows, does not count).
bool TouchDispatcher::covered() {
    auto scene = Director::instance().runningSceneShared();
    if (!scene) return false;
    std::vector<std::shared_ptr<Node>> held;
    for (const Claim& c : m_claimers)
        if (auto n = c.node.lock()) held.push_back(std::move(n));
    if (held.empty()) return false;
    auto isHeld = [&held](const Node* n) {
        return std::any_of(held.begin(), held.end(), [n](const auto& h) { return h.get() == n; });
    };
    const Vec2 p = m_touch.location;
    std::vector<Seen> seen;
    collect(scene, p, true, seen);
    // In front of the front-most claimer shown; with none shown (the screen that opened hid
    // theirs), anywhere.
    size_t from = 0;
    for (size_t i = 0; i < seen.size(); ++i)
        if (isHeld(seen[i].node.get())) from = i + 1;
    for (size_t i = from; i < seen.size(); ++i) {
        Node& n = *seen[i].node;
        if (!seen[i].reached || !n.isTouchSwallowEnabled() || !cameAfter(&n, m_lastAtBegan)) continue;
        if (std::any_of(held.begin(), held.end(), [&n](const auto& h) { return within(&n, h.get()); })) continue;
        if (inHitArea(n, p)) return true;
    }
    return false;
}

void TouchDispatcher::cancelClaimers(const Node* keep) {
    std::vector<Claim> others;
    std::vector<Claim> kept;
    for (const Claim& c : m_claimers) {
        const bool keeps = keep && c.node.lock().get() == keep;
        (keeps ? kept : others).push_back(c);
    }
    m_claimers = std::move(kept);
    Touch t = m_touch;
    t.phase = TouchPhase::Ended;
    t.cancelled = true;
    for (const Claim& c : others) {
        auto n = c.node.lock();
        if (!n || !n->isTouchEnabled()) continue;
        t.forDrag = c.forDrag;
        callHandler(*n, t);
    }
}

size_t TouchDispatcher::claimerCount() const {
    return static_cast<size_t>(
        std::count_if(m_claimers.begin(), m_claimers.end(), [](const Claim& c) { return !c.node.expired(); }));
}

void TouchDispatcher::reset() {
    m_down = false;
    m_taken = false;
    m_claimers.clear();
    m_touch = Touch{};
}

}  // namespace engine
