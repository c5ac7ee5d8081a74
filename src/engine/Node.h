#pragma once
// The node tree. A node owns its children through shared_ptr; the parent link is a plain pointer
// that the parent clears when the child leaves. Nodes are always held by shared_ptr (make them
// with create()); callbacks that may outlive a node hold a weak_ptr.
//
// Coordinates: design points, y up. A node's position is its anchor point in the parent's space;
// rotation is in degrees, clockwise. Draw order among siblings: lower z first, then order of
// adding; children with z < 0 draw before their parent, the others after it.

#include "engine/Geometry.h"
#include "engine/Scheduler.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
struct Touch;

// What the backend draws for a node; see Backend.h.
enum class NodeKind {
    Node,
    Scene,
    Sprite,
    Scale9Sprite,
    LayerColor,
    Label,
    BitmapLabel,
    ClippingNode,
    ProgressBar,
    Particles,
    Skeleton,
    RenderTexture,
    Count
};

// The axis along which a node scrolls what it holds (a list's strip, dragged content).
enum class DragAxis { None, Horizontal, Vertical, Both };

enum class BlendFactor { Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha, DstColor, DstAlpha };

struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc normal() { return {}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }
    // The effects' two modes: destination colour with source colour, and with one.
    static constexpr BlendFunc dstColorSrcColor() { return {BlendFactor::DstColor, BlendFactor::SrcColor}; }
    static constexpr BlendFunc dstColorOne() { return {BlendFactor::DstColor, BlendFactor::One}; }
};

class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;
    // Touch handler: at "began" returns true to claim the touch; the return value of the later
    // phases is ignored.
    using TouchHandler = std::function<bool(Node& self, const Touch& touch)>;

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static Ptr create();
    // Nodes that exist now, in every tree or none: what outlives a teardown is held somewhere.
    static long liveCount();

    virtual NodeKind kind() const { return NodeKind::Node; }

    // --- placement -------------------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 position() const { return m_position; }
    void setPositionX(float x) { setPosition({x, m_position.y}); }
    void setPositionY(float y) { setPosition({m_position.x, y}); }
    // Anchor as a fraction of the content size.
    void setAnchorPoint(Vec2 a);
    Vec2 anchorPoint() const { return m_anchor; }
    Vec2 anchorPointInPoints() const { return {m_anchor.x * m_size.width, m_anchor.y * m_size.height}; }
    virtual void setContentSize(Size s);
    Size contentSize() const { return m_size; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    // Uniform scale (the x scale when the two differ).
    float scale() const { return m_scaleX; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    void setRotation(float degrees);
    float rotation() const { return m_rotation; }

    // --- appearance ------------------------------------------------------------------------
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    // True when this node and all its ancestors are visible.
    bool isVisibleInTree() const;
    void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t opacity() const { return m_opacity; }
    void setColor(Color3B c) { m_color = c; }
    Color3B color() const { return m_color; }
    // With cascade on, children's displayed opacity/colour are multiplied by this node's.
    void setCascadeOpacityEnabled(bool on) { m_cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    void setCascadeColorEnabled(bool on) { m_cascadeColor = on; }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    // Opacity and colour as drawn, with the cascades of the ancestors applied.
    uint8_t displayedOpacity() const;
    Color3B displayedColor() const;
    void setBlendFunc(BlendFunc b) { m_blend = b; }
    BlendFunc blendFunc() const { return m_blend; }

    // --- identity --------------------------------------------------------------------------
    void setTag(int t) { m_tag = t; }
    int tag() const { return m_tag; }
    void setName(std::string n) { m_name = std::move(n); }
    const std::string& name() const { return m_name; }
    void setLocalZOrder(int z);
    int localZOrder() const { return m_z; }

    // --- tree ------------------------------------------------------------------------------
    // Adding a node that has a parent moves it (its actions and callbacks go on). Adding null,
    // the node itself or one of its ancestors is refused and logged.
    void addChild(const Ptr& child);
    void addChild(const Ptr& child, int z);
    void addChild(const Ptr& child, int z, int tag);
    // Removal with clean-up stops the actions and scheduled callbacks of the whole subtree.
    void removeChild(const Ptr& child, bool cleanup = true) { removeChild(child.get(), cleanup); }
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* parent() const { return m_parent; }
    const std::vector<Ptr>& children() const { return m_children; }
    size_t childrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;
    // Direct child of that name and type, or null.
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // First node of that name and type in the subtree (depth first, children in order), or null.
    template <class T = Node>
    T* findChild(std::string_view name) const {
        for (const auto& c : m_children) {
            if (c->m_name == name)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
            if (auto* t = c->template findChild<T>(name)) return t;
        }
        return nullptr;
    }
    // Children in draw order (by z, then order of adding); children() keeps the order of adding,
    // so a lookup by name finds the same sibling before and after a frame.
    const std::vector<Ptr>& sortedChildren();
    // True when the node is in the running scene's tree.
    bool isRunning() const;
    // Called once when the node leaves the tree: removed itself, or cleaned up with a removed
    // ancestor.
    void setOnRemoved(std::function<void(Node&)> hook) { m_onRemoved = std::move(hook); }
    // Stops actions and scheduled callbacks of this node and its subtree.
    void cleanup();

    // --- transforms ------------------------------------------------------------------------
    const AffineTransform& nodeToParentTransform();
    AffineTransform nodeToWorldTransform();
    AffineTransform worldToNodeTransform() { return nodeToWorldTransform().inverse(); }
    Vec2 convertToWorldSpace(Vec2 p) { return nodeToWorldTransform().apply(p); }
    Vec2 convertToNodeSpace(Vec2 world) { return worldToNodeTransform().apply(world); }
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToWorldSpaceAR(Vec2 p) { return convertToWorldSpace(p + anchorPointInPoints()); }
    Vec2 convertToNodeSpaceAR(Vec2 world) { return convertToNodeSpace(world) - anchorPointInPoints(); }
    // The node's own rectangle in its parent's space.
    Rect boundingBox();
    // World-space box of this node and its visible descendants (a node of zero size adds
    // nothing of its own). Empty at the node's world position when nothing has a size.
    Rect cascadeBoundingBox();

    // --- actions ---------------------------------------------------------------------------
    // Starts the action on this node; several may run at once.
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int numberOfRunningActions() const;

    // --- scheduled callbacks (paused with the scene, cancelled by clean-up) ------------------
    Scheduler::Handle schedule(Scheduler::Callback cb, double interval);
    Scheduler::Handle scheduleOnce(Scheduler::Callback cb, double delay);
    Scheduler::Handle scheduleUpdate(Scheduler::Callback cb);
    void unschedule(Scheduler::Handle h);
    void unscheduleAll();

    // --- touch -----------------------------------------------------------------------------
    void setTouchHandler(TouchHandler h);
    const TouchHandler& touchHandler() const { return m_touchHandler; }
    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    bool isTouchEnabled() const { return m_touchEnabled && m_touchHandler != nullptr; }
    // Swallowing (the default) keeps a claimed touch from everything beneath.
    void setTouchSwallowEnabled(bool on) { m_touchSwallow = on; }
    bool isTouchSwallowEnabled() const { return m_touchSwallow; }
    // Whether a touch-began at the world point reaches this node's handler (cascade box test).
    virtual bool hitTest(Vec2 worldPoint);
    // A node that scrolls what it holds is offered the touches that begin on what it holds too,
    // and takes a touch over from the others once it is dragged along its axis (Touch.h).
    void setDragAxis(DragAxis a) { m_dragAxis = a; }
    DragAxis dragAxis() const { return m_dragAxis; }

    // Draw walk bookkeeping (Director).
    uint64_t orderOfArrival() const { return m_arrival; }
    // The order of arrival of the node added last, in any tree.
    static uint64_t lastArrival();

protected:
    // Kinds that mirror their drawing (skeletons) flip the x axis of their transform.
    void setMirrorX(bool on);
    void markTransformDirty() { m_transformDirty = true; }
    // Per-kind clean-up beyond actions and callbacks.
    virtual void onCleanup() {}

private:
    friend class ActionManager;
    friend class Director;
    void detachChild(size_t index, bool cleanup);
    void notifyRemoved();

    Node* m_parent = nullptr;
    std::vector<Ptr> m_children;
    std::vector<Ptr> m_drawOrder;  // m_children sorted for drawing; rebuilt when dirty
    bool m_childrenDirty = false;

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_size;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    bool m_mirrorX = false;
    AffineTransform m_transform;
    bool m_transformDirty = true;

    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_cascadeColor = false;
    BlendFunc m_blend;

    int m_tag = -1;
    std::string m_name;
    int m_z = 0;
    uint64_t m_arrival = 0;

    int m_actionCount = 0;  // actions of this node in the action manager
    std::vector<Scheduler::Handle> m_scheduled;
    std::function<void(Node&)> m_onRemoved;

    TouchHandler m_touchHandler;
    bool m_touchEnabled = false;
    bool m_touchSwallow = true;
    DragAxis m_dragAxis = DragAxis::None;

    // Where the draw walk numbered m_drawnPass drew this node itself (Director::drawnRect).
    Rect m_drawnRect;
    uint64_t m_drawnPass = 0;
};

// The root of a displayed tree; its content size is the design size when the director runs it.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    NodeKind kind() const override { return NodeKind::Scene; }
};

// Makes a node of any kind held by shared_ptr, for kinds without a create() of their own.
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

}  // namespace engine
