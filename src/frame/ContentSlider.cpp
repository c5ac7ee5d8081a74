/*
 * Makes a node draggable inside its parent by installing a touch handler on it. Registration
 * measures content and window once and keeps the sizes, the axis and the owner's callbacks in a
 * state object that the handler holds. Moves shift the node freely; the release clamps its
 * position and starts the easing back. Content can also be wrapped in a holder node, which is then
 * registered in its place through the same path.
 */
#include "frame/ContentSlider.h"

#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/Touch.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace utils {

namespace {

// Owned by the touch handler through a shared_ptr, so it lasts as long as the handler. The field
// last is the previous touch point, not a content position.
struct Slider {
    float contentW = 0, contentH = 0;
    float windowW = 0, windowH = 0;
    int axis = 0;
    SliderOwner owner;
    engine::Vec2 last;
    bool moved = false;
};

// The size checks also keep the bounds in the order std::clamp requires. Content 900 high in a
// window of 640 rests with y from 0 to 260; 1500 wide in 960, with x from -540 to 0. Content that
// fits goes to 0 on that axis.
engine::Vec2 clamped(const Slider& s, engine::Vec2 p) {
    if (s.contentH > s.windowH) p.y = std::clamp(p.y, 0.0f, s.contentH - s.windowH);
    else p.y = 0;
    if (s.contentW > s.windowW) p.x = std::clamp(p.x, s.windowW - s.contentW, 0.0f);
    else p.x = 0;
    return p;
}

}  // namespace

void registerContentSlider(const std::shared_ptr<engine::Node>& content, float, int axis, SliderOwner owner) {
    if (!content) return;
    engine::Node* window = content->parent();
    if (!window) {
        platform::Log::writef("registerContentSlider: content \"{}\" has no parent, not registered", content->name());
        return;
    }
    auto s = std::make_shared<Slider>();
    // A snapshot: children added later do not widen the drag range.
    const engine::Rect box = content->cascadeBoundingBox();
    s->contentW = box.size.width;
    s->contentH = box.size.height;
    s->windowW = window->contentSize().width;
    s->windowH = window->contentSize().height;
    s->axis = axis;
    s->owner = std::move(owner);

    content->setDragAxis(axis == 1 ? engine::DragAxis::Horizontal : axis == 2 ? engine::DragAxis::Vertical : engine::DragAxis::Both);
    content->setTouchEnabled(true);
    content->setTouchHandler([s](engine::Node& self, const engine::Touch& touch) {
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                s->moved = false;
                s->last = touch.location;
                // A new drag takes over from an easing still under way.
                self.stopActionByTag(SLIDER_EASE_TAG);
                if (s->owner.onBegan) s->owner.onBegan();
                return true;
            case engine::TouchPhase::Moved: {
                const float dx = touch.location.x - s->last.x;
                const float dy = touch.location.y - s->last.y;
                // Compared with the previous event, not with the start of the touch; once set, the
                // flag holds until the release.
                if (std::fabs(dx) > SLIDER_TAP_SLOP || std::fabs(dy) > SLIDER_TAP_SLOP) s->moved = true;
                engine::Vec2 p = self.position();
                // No clamping here, so content can be pulled past its range until it is let go.
                if (s->axis != 2) p.x += dx;
                if (s->axis != 1) p.y += dy;
                self.setPosition(p);
                s->last = touch.location;
                return true;
            }
            case engine::TouchPhase::Ended: {
                // Copies: an owner callback may close the screen and drop this handler.
                const Slider state = *s;
                s->moved = false;
                // A cancelled touch (the engine took it away) taps nothing, nor does one that a
                // widget of the content took: the tap is the widget's.
                if (!state.moved && !touch.cancelled && !touch.forDrag && state.owner.onTap)
                    state.owner.onTap(state.last.x, state.last.y);
                // With a y range of 0 to 260, content released at 300 rests at 260; within the
                // range it stays where it is.
                const engine::Vec2 rest = clamped(state, self.position());
                auto ease = engine::MoveTo::create(0.3, rest);
                // The tag is how the next Began finds and stops this easing, which would otherwise
                // keep moving the content against the finger.
                ease->setTag(SLIDER_EASE_TAG);
                self.runAction(ease);
                if (state.owner.setHuadongPosition) state.owner.setHuadongPosition(rest.x, rest.y);
                if (state.owner.onEnded) state.owner.onEnded();
                return true;
            }
        }
        return true;
    });
}

std::shared_ptr<engine::Node> registerHeldContentSlider(engine::Node* window, const std::shared_ptr<engine::Node>& content,
                                                        float unused, int axis, SliderOwner owner) {
    if (!window || !content) return nullptr;
    // The holder stands for the window's content: it takes a drag begun anywhere the window shows.
    auto holder = engine::ClipContent::create();
    holder->setName("content");
    holder->addChild(content);
    window->addChild(holder);
    // Comes after both addChild calls: registering measures what the holder contains and refuses a
    // node without a parent.
    registerContentSlider(holder, unused, axis, std::move(owner));
    return holder;
}

}  // namespace utils
