#pragma once
// The ways a node answers a touch. The dispatcher offers a node only the touches that begin on
// it; each of these sets the node's handler (which turns its touches on) and takes every touch it
// is offered. Nothing without the node.

#include "engine/Node.h"
#include "engine/Touch.h"

#include <functional>
#include <utility>

namespace toolkit {

// fn runs as the touch begins.
inline void onTouchBegan(engine::Node* node, std::function<void()> fn) {
    if (!node) return;
    node->setTouchHandler([fn = std::move(fn)](engine::Node&, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Began && fn) fn();
        return true;
    });
}

// fn runs once the touch ends, wherever it ends, unless it was cancelled.
inline void onTouchEnded(engine::Node* node, std::function<void()> fn) {
    if (!node) return;
    node->setTouchHandler([fn = std::move(fn)](engine::Node&, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Ended && !t.cancelled && fn) fn();
        return true;
    });
}

// fn runs once the touch ends on the node, unless it was cancelled.
inline void onTapped(engine::Node* node, std::function<void()> fn) {
    if (!node) return;
    node->setTouchHandler([fn = std::move(fn)](engine::Node& self, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Ended && !t.cancelled && self.hitTest(t.location) && fn) fn();
        return true;
    });
}

}  // namespace toolkit
