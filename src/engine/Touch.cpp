#include "engine/Touch.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>

namespace engine {

namespace {

// Back to front, in draw order; hidden subtrees are skipped whole, and so are those under a
// clipping node that cuts the point away: what is not drawn there takes no touch there.
void collect(const std::shared_ptr<Node>& n, Vec2 p, std::vector<std::shared_ptr<Node>>& out) {
    if (!n->isVisible()) return;
    if (n->kind() == NodeKind::ClippingNode && !static_cast<ClippingNode&>(*n).worldClippingRegion().containsPoint(p))
        return;
    const auto& kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i) collect(kids[i], p, out);
    if (n->isTouchEnabled()) out.push_back(n);
    for (; i < kids.size(); ++i) collect(kids[i], p, out);
}

// A list's rows may end short of its window (fewer rows built than fit, the last page): the node
// that holds a clipping node's content takes a touch anywhere in the region the clip shows, so a
// drag begun below the last row still moves the list. collect() only offers it touches inside
// every enclosing clip.
bool inHitArea(Node& n, Vec2 p) {
    const Node* parent = n.parent();
    if (parent && parent->kind() == NodeKind::ClippingNode) return true;
    return n.hitTest(p);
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

}  // namespace

void TouchDispatcher::began(Vec2 p) {
    if (m_down) return;
    m_touch = Touch{TouchPhase::Began, p, p, p, false};
    m_down = true;
    m_claimers.clear();
    m_candidates.clear();
    auto scene = Director::instance().runningSceneShared();
    if (!scene) return;
    collect(scene, p, m_candidates);
    for (auto it = m_candidates.rbegin(); it != m_candidates.rend(); ++it) {
        Node& n = **it;
        // Earlier handlers may have hidden, disabled or removed it.
        if (!n.isTouchEnabled() || !n.isVisibleInTree() || !n.isRunning()) continue;
        if (!inHitArea(n, p)) continue;
        if (!callHandler(n, m_touch)) continue;
        m_claimers.push_back(*it);
        if (n.isTouchSwallowEnabled()) break;
    }
    m_candidates.clear();
}

void TouchDispatcher::moved(Vec2 p) {
    if (!m_down) return;
    m_touch.previousLocation = m_touch.location;
    m_touch.location = p;
    m_touch.phase = TouchPhase::Moved;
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
    m_down = false;
    deliver();
    m_claimers.clear();
}

void TouchDispatcher::deliver() {
    // Copy: a handler may start a new touch's bookkeeping (reset) while we walk.
    auto claimers = m_claimers;
    for (auto& w : claimers) {
        auto n = w.lock();
        if (!n || !n->isTouchEnabled()) continue;
        callHandler(*n, m_touch);
    }
}

size_t TouchDispatcher::claimerCount() const {
    return static_cast<size_t>(
        std::count_if(m_claimers.begin(), m_claimers.end(), [](const auto& w) { return !w.expired(); }));
}

void TouchDispatcher::reset() {
    m_down = false;
    m_claimers.clear();
    m_candidates.clear();
    m_touch = Touch{};
}

}  // namespace engine
