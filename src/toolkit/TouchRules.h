#pragma once
// The ways a node answers a touch. The dispatcher offers a node only the touches that begin in its
// hit area (Node::hitTest: its box, or the region a list's content takes, engine::ClipContent);
// each of these sets the node's handler (which turns its touches on) and takes every touch it is
// offered. Nothing without the node.
//
// A tap is a touch that ends on the node it began on and was not cancelled: a touch the engine
// takes away (a list that takes it as a drag, a screen opened under the finger) never acts, nor
// does one the player slides off the widget before lifting. Every tap handler of the screens is
// made here (text links through addTextLink, which uses onTapped).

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

// fn runs once the touch ends, wherever it ends, unless it was cancelled. Only for what acts on
// a release anywhere (its caller says why); a tap is onTapped.
inline void onTouchEnded(engine::Node* node, std::function<void()> fn) {
    if (!node) return;
    node->setTouchHandler([fn = std::move(fn)](engine::Node&, const engine::Touch& t) {
        if (t.phase == engine::TouchPhase::Ended && !t.cancelled && fn) fn();
        return true;
    });
}

// What a tap handler may add to the plain rule.
struct TapRules {
    // Asked as the touch begins: whether the node takes it at all (unset: it does).
    std::function<bool(const engine::Touch&)> claims;
    // A pressed look: true as a claimed touch begins, false as it ends, however it ends.
    std::function<void(bool down)> pressed;
    // Where on the node a touch must begin and end, in world points (unset: its hit test).
    std::function<bool(engine::Node& node, engine::Vec2 world)> on;
};

// fn runs once the touch ends on the node, unless it was cancelled.
inline void onTapped(engine::Node* node, std::function<void()> fn, TapRules rules = {}) {
    if (!node) return;
    node->setTouchHandler([fn = std::move(fn), rules = std::move(rules)](engine::Node& self, const engine::Touch& t) {
        const auto on = [&rules, &self](engine::Vec2 p) { return rules.on ? rules.on(self, p) : self.hitTest(p); };
        if (t.phase == engine::TouchPhase::Began) {
            // Only a touch that begins on the node can end on it: a node with rules of its own
            // (`on`) is offered the touches of its whole hit area.
            if (!on(t.location) || (rules.claims && !rules.claims(t))) return false;
            if (rules.pressed) rules.pressed(true);
            return true;
        }
        if (t.phase != engine::TouchPhase::Ended) return true;
        if (rules.pressed) rules.pressed(false);
        if (!t.cancelled && on(t.location) && fn) fn();
        return true;
    });
}

}  // namespace toolkit
