#pragma once
// Drag-to-scroll for content inside a window node: the content follows the touch and, on
// release, eases back within its parent. Content laid out downwards from its top at y 0 can be
// dragged up until its bottom meets the window's bottom; content laid out to the right can be
// dragged left until its right edge meets the window's.

#include "engine/Node.h"

#include <functional>
#include <memory>

namespace utils {

// What the slider tells its owner (usually the screen); both may be empty. Owners cut them
// when they close.
struct SliderOwner {
    // A touch that did not drag, at its last point.
    std::function<void(float x, float y)> onTap;
    // Where the content comes to rest after a release (told at once, before the easing ends).
    std::function<void(float x, float y)> setHuadongPosition;
    // A touch taken by the slider, and its end (after the two above): an owner that must not
    // take other touches meanwhile locks and unlocks them here.
    std::function<void()> onBegan;
    std::function<void()> onEnded;
};

// Axis 1: horizontal only; 2: vertical only; anything else: both. `unused` is kept for the
// callers' sake and has no effect. The sizes are taken now: register after filling the
// content. Content without a parent is refused with a log line.
void registerContentSlider(const std::shared_ptr<engine::Node>& content, float unused = 30, int axis = 0,
                           SliderOwner owner = {});

// For content placed off the window's origin (a text at x -256, a sheet at y -240): a holder at
// the origin takes the content, keeping its offset, and is registered as above. The slider puts
// what it drags back within the window on every release, so content registered itself would jump
// on a plain tap. Returns the holder, named "content"; null without a window or content.
std::shared_ptr<engine::Node> registerHeldContentSlider(engine::Node* window, const std::shared_ptr<engine::Node>& content,
                                                        float unused = 30, int axis = 0, SliderOwner owner = {});

// Steps of more than this many points in x or y make a touch a drag rather than a tap.
inline constexpr float SLIDER_TAP_SLOP = 5;
// Tag of the easing action that brings released content back within its window.
inline constexpr int SLIDER_EASE_TAG = 0x51de;

}  // namespace utils
