/*
 * Links nodes into a tree and keeps the state that depends on those links. Placement setters only
 * mark the cached matrix stale, and z changes or additions mark the parent's draw order stale;
 * nodeToParentTransform() and sortedChildren() rebuild them on the next read. Removing a single
 * child goes through detachChild(), which unlinks it first, then cleans up its subtree if asked,
 * then runs its removal hook. Actions and callbacks live in the director's managers, while the
 * node keeps a count and a list of handles with which to withdraw them.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Raised before use, so the first node added gets 1 and 0 means never added.
uint64_t g_arrival = 0;  // order of adding, across the whole tree

// Product of two fractions of 255, rounded to nearest: 128 and 127 give (16256 + 127) / 255 = 64,
// where plain division would give 63. 255 leaves the other factor unchanged.
uint8_t mulByte(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
long g_live = 0;  // nodes are made and dropped on the one game thread
}  // namespace

Node::Node() { ++g_live; }

long Node::liveCount() { return g_live; }

uint64_t Node::lastArrival() { return g_arrival; }

// A node may outlive the director, and then there is nothing to withdraw from. Children held
// elsewhere survive this node, so their parent link is cleared rather than left dangling. Neither
// the removal hook nor onCleanup() runs here.
Node::~Node() {
    --g_live;
    if (Director::alive()) {
        auto& d = Director::instance();
        if (m_actionCount > 0) d.actionManager().removeAllFor(this);
        for (auto h : m_scheduled) d.scheduler().unschedule(h);
    }
    for (auto& c : m_children) c->m_parent = nullptr;
}

Node::Ptr Node::create() { return std::make_shared<Node>(); }

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

// --- placement ----------------------------------------------------------------------------------
void Node::setPosition(Vec2 p) {
    if (p == m_position) return;
    m_position = p;
    m_transformDirty = true;
}

void Node::setAnchorPoint(Vec2 a) {
    m_anchor = a;
    m_transformDirty = true;
}

void Node::setContentSize(Size s) {
    m_size = s;
    m_transformDirty = true;
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    if (sx == m_scaleX && sy == m_scaleY) return;
    m_scaleX = sx;
    m_scaleY = sy;
    m_transformDirty = true;
}

void Node::setScaleX(float s) { setScale(s, m_scaleY); }
void Node::setScaleY(float s) { setScale(m_scaleX, s); }

void Node::setRotation(float degrees) {
    if (degrees == m_rotation) return;
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setMirrorX(bool on) {
    m_mirrorX = on;
    m_transformDirty = true;
}

// --- appearance ---------------------------------------------------------------------------------
bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// The climb stops at the first parent without cascade, even if an ancestor above that one has it
// on.
uint8_t Node::displayedOpacity() const {
    if (m_parent && m_parent->m_cascadeOpacity) return mulByte(m_opacity, m_parent->displayedOpacity());
    return m_opacity;
}

Color3B Node::displayedColor() const {
    if (m_parent && m_parent->m_cascadeColor) {
        Color3B p = m_parent->displayedColor();
        return {mulByte(m_color.r, p.r), mulByte(m_color.g, p.g), mulByte(m_color.b, p.b)};
    }
    return m_color;
}

void Node::setLocalZOrder(int z) {
    if (z == m_z) return;
    m_z = z;
    if (m_parent) m_parent->m_childrenDirty = true;
}

// --- tree ---------------------------------------------------------------------------------------
void Node::addChild(const Ptr& child) { addChild(child, child ? child->m_z : 0, child ? child->m_tag : -1); }

void Node::addChild(const Ptr& child, int z) { addChild(child, z, child ? child->m_tag : -1); }

void Node::addChild(const Ptr& child, int z, int tag) {
    if (!child) {
        platform::Log::write("engine: addChild of a null node ignored");
        return;
    }
    // Starting at this node catches both the node itself and its ancestors. A cycle would make
    // every walk up to the root endless and keep its nodes alive for good.
    for (const Node* n = this; n; n = n->m_parent)
        if (n == child.get()) {
            platform::Log::writef("engine: addChild refused: \"{}\" would contain itself", child->m_name);
            return;
        }
    // The argument may refer to the very element of the old parent's list that removeChild()
    // erases below, so a copy is taken first.
    Ptr keep = child;
    if (child->m_parent) {
        // Under the same parent the child keeps its arrival number, and so its place among
        // siblings of equal z; its removal hook does not run.
        if (child->m_parent == this) {
            child->m_z = z;
            child->m_tag = tag;
            m_childrenDirty = true;
            return;
        }
        // No clean-up, so actions and callbacks carry on, but the removal hook still runs, at a
        // moment when the child has no parent.
        child->m_parent->removeChild(child.get(), false);
    }
    child->m_parent = this;
    child->m_z = z;
    child->m_tag = tag;
    child->m_arrival = ++g_arrival;
    m_children.push_back(std::move(keep));
    m_childrenDirty = true;
}

// The index must be valid. The local pointer keeps the node alive through the hooks, since the
// list may have held the last reference. Unlinking comes before them, so they see a finished
// removal. The draw order needs no new sort, because erasing one entry leaves the rest in order.
void Node::detachChild(size_t index, bool cleanup) {
    Ptr keep = m_children[index];
    m_children.erase(m_children.begin() + static_cast<std::ptrdiff_t>(index));
    // The draw order lets go of it at once: a removed node is not kept alive until the next frame.
    std::erase(m_drawOrder, keep);
    keep->m_parent = nullptr;
    if (cleanup) keep->cleanup();
    keep->notifyRemoved();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
}

// Removes only the first match in order of adding. Untagged nodes carry -1, so that value matches
// the first of them.
void Node::removeChildByTag(int tag, bool cleanup) {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_tag == tag) {
            detachChild(i, cleanup);
            return;
        }
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_name == name) {
            detachChild(i, cleanup);
            return;
        }
}

// The list is swapped out and all parent links are cleared before any hook runs, so a hook can add
// new children here without disturbing the loop.
void Node::removeAllChildren(bool cleanup) {
    std::vector<Ptr> gone;
    gone.swap(m_children);
    m_drawOrder.clear();
    for (auto& c : gone) c->m_parent = nullptr;
    for (auto& c : gone) {
        if (cleanup) c->cleanup();
        c->notifyRemoved();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::notifyRemoved() {
    if (!m_onRemoved) return;
    auto hook = m_onRemoved;  // the hook may replace itself
    hook(*this);
}

// Works from the node downwards and leaves the links within the subtree in place. Hooks of the
// descendants run here, while the node's own is left to whoever detached it.
void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    onCleanup();
    // Copy: a hook may change the children.
    std::vector<Ptr> kids = m_children;
    for (auto& c : kids) {
        c->cleanup();
        c->notifyRemoved();
    }
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : m_children)
        if (c->m_tag == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    for (auto& c : m_children)
        if (c->m_name == name) return c.get();
    return nullptr;
}

// The arrival number breaks ties, so the unstable sort still gives one fixed order: z 0, 1, 0 with
// arrivals 5, 6, 7 draws as 5, 7, 6. The reference is to the live list, which removals and later
// sorts change.
const std::vector<Node::Ptr>& Node::sortedChildren() {
    if (m_childrenDirty) {
        m_drawOrder = m_children;
        std::sort(m_drawOrder.begin(), m_drawOrder.end(), [](const Ptr& a, const Ptr& b) {
            return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_arrival < b->m_arrival;
        });
        m_childrenDirty = false;
    }
    return m_drawOrder;
}

bool Node::isRunning() const {
    const Node* root = this;
    while (root->m_parent) root = root->m_parent;
    return root == Director::instance().runningScene();
}

// --- transforms ---------------------------------------------------------------------------------
const AffineTransform& Node::nodeToParentTransform() {
    if (m_transformDirty) {
        const double r = m_rotation * std::numbers::pi / 180.0;  // clockwise
        const float c = m_rotation == 0 ? 1.0f : static_cast<float>(std::cos(r));
        const float s = m_rotation == 0 ? 0.0f : static_cast<float>(std::sin(r));
        // Mirroring enters only the matrix; scaleX() still returns the unmirrored value.
        const float sx = m_mirrorX ? -m_scaleX : m_scaleX;
        const float sy = m_scaleY;
        AffineTransform t;
        t.a = c * sx;
        // At 90 degrees and scale 1 the point (1, 0) goes to (0, -1): right turns to down, which
        // is clockwise with y up.
        t.b = -s * sx;
        t.c = s * sy;
        t.d = c * sy;
        const Vec2 ap = anchorPointInPoints();
        // Shifts the matrix so that the anchor lands on the position. Size 100 by 40, anchor (0.5,
        // 0.5), scale 2 and position (300, 200) give an anchor of (50, 20) and a shift of (200,
        // 160).
        t.tx = m_position.x - (t.a * ap.x + t.c * ap.y);
        t.ty = m_position.y - (t.b * ap.x + t.d * ap.y);
        m_transform = t;
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() {
    AffineTransform t = nodeToParentTransform();
    // The parent's matrix stands on the left because the child's must apply first. The product is
    // not cached, so each call walks to the root.
    for (Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::boundingBox() {
    return nodeToParentTransform().applyToRect({0, 0, m_size.width, m_size.height});
}

namespace {
// Returns false, with nothing written to the box, when neither the node nor a visible descendant
// has a size. An invisible child drops out with its whole subtree, but the visibility of the
// starting node is not tested.
bool cascadeBox(Node& n, const AffineTransform& parentWorld, Rect& out) {
    const AffineTransform world = parentWorld.concat(n.nodeToParentTransform());
    bool has = false;
    const Size s = n.contentSize();
    if (s.width != 0 || s.height != 0) {
        out = world.applyToRect({0, 0, s.width, s.height});
        has = true;
    }
    for (auto& c : n.children()) {
        if (!c->isVisible()) continue;
        Rect r;
        if (!cascadeBox(*c, world, r)) continue;
        out = has ? out.unionWith(r) : r;
        has = true;
    }
    return has;
}
}  // namespace

Rect Node::cascadeBoundingBox() {
    AffineTransform parentWorld;
    if (m_parent) parentWorld = m_parent->nodeToWorldTransform();
    Rect r;
    if (cascadeBox(*this, parentWorld, r)) return r;
    return {parentWorld.concat(nodeToParentTransform()).apply(anchorPointInPoints()), Size{}};
}

// --- actions ------------------------------------------------------------------------------------
Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    Director::instance().actionManager().add(action, this);
    return action.get();
}

void Node::stopAllActions() {
    if (m_actionCount > 0) Director::instance().actionManager().removeAllFor(this);
}

// The target check keeps a node from stopping another node's action. It reads the action, so the
// pointer must still be valid.
void Node::stopAction(Action* action) {
    if (action && action->target() == this) Director::instance().actionManager().remove(action);
}

void Node::stopActionByTag(int tag) { Director::instance().actionManager().removeByTag(this, tag); }

Action* Node::getActionByTag(int tag) const { return Director::instance().actionManager().getByTag(this, tag); }

int Node::numberOfRunningActions() const { return m_actionCount; }

// --- scheduled callbacks ------------------------------------------------------------------------
namespace {
void remember(std::vector<Scheduler::Handle>& handles, Scheduler::Handle h) {
    // Handles of finished callbacks stay in the list until it reaches 16, when they are purged: 14
    // finished of 16 leaves 2, then 3 with the new one. Live handles are kept, so the list can
    // grow beyond 16.
    if (handles.size() >= 16) {
        auto& s = Director::instance().scheduler();
        std::erase_if(handles, [&s](Scheduler::Handle x) { return !s.isScheduled(x); });
    }
    handles.push_back(h);
}
}  // namespace

Scheduler::Handle Node::schedule(Scheduler::Callback cb, double interval) {
    auto h = Director::instance().scheduler().schedule(std::move(cb), interval, true);
    remember(m_scheduled, h);
    return h;
}

Scheduler::Handle Node::scheduleOnce(Scheduler::Callback cb, double delay) {
    auto h = Director::instance().scheduler().scheduleOnce(std::move(cb), delay, true);
    remember(m_scheduled, h);
    return h;
}

Scheduler::Handle Node::scheduleUpdate(Scheduler::Callback cb) {
    auto h = Director::instance().scheduler().scheduleUpdate(std::move(cb), true);
    remember(m_scheduled, h);
    return h;
}

void Node::unschedule(Scheduler::Handle h) {
    Director::instance().scheduler().unschedule(h);
    std::erase(m_scheduled, h);
}

void Node::unscheduleAll() {
    if (m_scheduled.empty()) return;
    auto& s = Director::instance().scheduler();
    for (auto h : m_scheduled) s.unschedule(h);
    m_scheduled.clear();
}

// --- touch --------------------------------------------------------------------------------------
void Node::setTouchHandler(TouchHandler h) {
    m_touchHandler = std::move(h);
    // Tests the member, as the argument has been moved from. Setting a handler turns touch on even
    // after setTouchEnabled(false), and an empty one turns it off.
    m_touchEnabled = m_touchHandler != nullptr;
}

// The box is upright in world space, so a rotated node is also hit in the corners around it, and
// visible descendants outside its own size count too.
bool Node::hitTest(Vec2 worldPoint) { return cascadeBoundingBox().containsPoint(worldPoint); }

}  // namespace engine
