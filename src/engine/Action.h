#pragma once
// Actions: timed changes of a node, run by the director's action phase each frame.
//
// Timing is exact on the frame clock: an action's time advances by each frame's step, and the
// part of a step that an action does not use goes on to the next action of a sequence or the
// next round of a repeat, so a sequence of a 1 s move, a 0.5 s delay and a call ends on frame 45
// at 30 frames per second. Instant actions take no time. An action started during the action
// phase gets its first step in the next frame.
//
// Several actions may run on one node; they are stopped with the node's clean-up.

#include "engine/Geometry.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;
class Sprite;
struct SpriteFrame;

class Action {
public:
    virtual ~Action() = default;
    // Binds to the node and takes the start values. Called again by a repeat for each round.
    virtual void start(Node* target);
    // Advances by dt seconds; returns the time left over once the action is done (0 while it
    // still runs).
    virtual double step(double dt) = 0;
    virtual bool isDone() const { return m_done; }
    virtual double duration() const { return 0; }
    Node* target() const { return m_target; }
    void setTag(int t) { m_tag = t; }
    int tag() const { return m_tag; }
    // Set when the action is stopped (also from inside its own step).
    bool isCancelled() const { return m_cancelled; }
    void cancel() { m_cancelled = true; }

protected:
    Node* m_target = nullptr;
    bool m_done = false;
    bool m_cancelled = false;
    int m_tag = -1;
};
using ActionPtr = std::shared_ptr<Action>;

// An action with a duration, driven through update(t) with t from 0 to 1.
class FiniteTimeAction : public Action {
public:
    explicit FiniteTimeAction(double duration);
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return m_duration; }
    // Sets the state at fraction t of the duration (eases may pass values outside 0..1).
    virtual void update(double t) = 0;
    double elapsed() const { return m_elapsed; }

protected:
    double m_duration;
    double m_elapsed = 0;
};
using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

// --- instant ------------------------------------------------------------------------------------
class InstantAction : public FiniteTimeAction {
public:
    InstantAction() : FiniteTimeAction(0) {}
    double step(double dt) override;
    void update(double t) override;

protected:
    virtual void execute() = 0;
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 p) : m_pos(p) {}
    static std::shared_ptr<Place> create(Vec2 p) { return std::make_shared<Place>(p); }

protected:
    void execute() override;

private:
    Vec2 m_pos;
};

class Show : public InstantAction {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }

protected:
    void execute() override;
};

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> f) : m_fn(std::move(f)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> f) {
        return std::make_shared<CallFunc>(std::move(f));
    }

protected:
    void execute() override;

private:
    std::function<void()> m_fn;
};

// Removes the target from its parent, with clean-up.
class RemoveSelf : public InstantAction {
public:
    static std::shared_ptr<RemoveSelf> create() { return std::make_shared<RemoveSelf>(); }

protected:
    void execute() override;
};

// --- interval -----------------------------------------------------------------------------------
class DelayTime : public FiniteTimeAction {
public:
    using FiniteTimeAction::FiniteTimeAction;
    static std::shared_ptr<DelayTime> create(double d) { return std::make_shared<DelayTime>(d); }
    void update(double) override {}
};

class MoveTo : public FiniteTimeAction {
public:
    MoveTo(double d, Vec2 to) : FiniteTimeAction(d), m_to(to) {}
    static std::shared_ptr<MoveTo> create(double d, Vec2 to) { return std::make_shared<MoveTo>(d, to); }
    void start(Node* target) override;
    void update(double t) override;

private:
    Vec2 m_from, m_to;
};

// Relative moves add up when several run on one node at once.
class MoveBy : public FiniteTimeAction {
public:
    MoveBy(double d, Vec2 delta) : FiniteTimeAction(d), m_delta(delta) {}
    static std::shared_ptr<MoveBy> create(double d, Vec2 delta) { return std::make_shared<MoveBy>(d, delta); }
    void start(Node* target) override;
    void update(double t) override;

private:
    Vec2 m_delta;
    double m_last = 0;
};

class ScaleTo : public FiniteTimeAction {
public:
    ScaleTo(double d, float sx, float sy) : FiniteTimeAction(d), m_toX(sx), m_toY(sy) {}
    static std::shared_ptr<ScaleTo> create(double d, float s) { return std::make_shared<ScaleTo>(d, s, s); }
    static std::shared_ptr<ScaleTo> create(double d, float sx, float sy) {
        return std::make_shared<ScaleTo>(d, sx, sy);
    }
    void start(Node* target) override;
    void update(double t) override;

protected:
    float m_fromX = 1, m_fromY = 1, m_toX, m_toY;
};

class ScaleBy : public ScaleTo {
public:
    using ScaleTo::ScaleTo;
    static std::shared_ptr<ScaleBy> create(double d, float s) { return std::make_shared<ScaleBy>(d, s, s); }
    static std::shared_ptr<ScaleBy> create(double d, float sx, float sy) {
        return std::make_shared<ScaleBy>(d, sx, sy);
    }
    void start(Node* target) override;

private:
    float m_byX = 0, m_byY = 0;
    bool m_captured = false;
};

// Turns the shorter way to the angle.
class RotateTo : public FiniteTimeAction {
public:
    RotateTo(double d, float degrees) : FiniteTimeAction(d), m_to(degrees) {}
    static std::shared_ptr<RotateTo> create(double d, float deg) { return std::make_shared<RotateTo>(d, deg); }
    void start(Node* target) override;
    void update(double t) override;

private:
    float m_to, m_from = 0, m_diff = 0;
};

class RotateBy : public FiniteTimeAction {
public:
    RotateBy(double d, float degrees) : FiniteTimeAction(d), m_by(degrees) {}
    static std::shared_ptr<RotateBy> create(double d, float deg) { return std::make_shared<RotateBy>(d, deg); }
    void start(Node* target) override;
    void update(double t) override;

private:
    float m_by, m_from = 0;
};

class FadeTo : public FiniteTimeAction {
public:
    FadeTo(double d, uint8_t to) : FiniteTimeAction(d), m_to(to) {}
    static std::shared_ptr<FadeTo> create(double d, uint8_t to) { return std::make_shared<FadeTo>(d, to); }
    void start(Node* target) override;
    void update(double t) override;

private:
    uint8_t m_to, m_from = 255;
};

class FadeIn : public FadeTo {
public:
    explicit FadeIn(double d) : FadeTo(d, 255) {}
    static std::shared_ptr<FadeIn> create(double d) { return std::make_shared<FadeIn>(d); }
};

class FadeOut : public FadeTo {
public:
    explicit FadeOut(double d) : FadeTo(d, 0) {}
    static std::shared_ptr<FadeOut> create(double d) { return std::make_shared<FadeOut>(d); }
};

class TintTo : public FiniteTimeAction {
public:
    TintTo(double d, Color3B to) : FiniteTimeAction(d), m_to(to) {}
    static std::shared_ptr<TintTo> create(double d, Color3B to) { return std::make_shared<TintTo>(d, to); }
    void start(Node* target) override;
    void update(double t) override;

private:
    Color3B m_to, m_from;
};

// Toggles visibility `times` times over the duration; restores the starting visibility at the end.
class Blink : public FiniteTimeAction {
public:
    Blink(double d, int times) : FiniteTimeAction(d), m_times(times) {}
    static std::shared_ptr<Blink> create(double d, int times) { return std::make_shared<Blink>(d, times); }
    void start(Node* target) override;
    void update(double t) override;

private:
    int m_times;
    bool m_original = true;
};

// Animates a ProgressBar's percent.
class ProgressFromTo : public FiniteTimeAction {
public:
    ProgressFromTo(double d, float from, float to) : FiniteTimeAction(d), m_from(from), m_to(to) {}
    static std::shared_ptr<ProgressFromTo> create(double d, float from, float to) {
        return std::make_shared<ProgressFromTo>(d, from, to);
    }
    void update(double t) override;

private:
    float m_from, m_to;
};

// Frames shown one after another, each for `delayPerFrame` seconds.
struct Animation {
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    double delayPerFrame = 0.1;
    double duration() const { return delayPerFrame * static_cast<double>(frames.size()); }
};

// Shows the animation's frames on a Sprite; the last frame stays at the end.
class Animate : public FiniteTimeAction {
public:
    explicit Animate(std::shared_ptr<Animation> a);
    static std::shared_ptr<Animate> create(std::shared_ptr<Animation> a) { return std::make_shared<Animate>(std::move(a)); }
    void start(Node* target) override;
    void update(double t) override;
    const std::shared_ptr<Animation>& animation() const { return m_anim; }

private:
    std::shared_ptr<Animation> m_anim;
    int m_shown = -1;
};

// --- composition --------------------------------------------------------------------------------
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Sequence> create(A&&... a) {
        return std::make_shared<Sequence>(std::vector<FiniteActionPtr>{std::forward<A>(a)...});
    }
    void start(Node* target) override;
    double step(double dt) override;
    void update(double t) override;  // forward only (under an ease)

private:
    std::vector<FiniteActionPtr> m_actions;
    size_t m_current = 0;
    bool m_currentStarted = false;
};

class Spawn : public FiniteTimeAction {
public:
    explicit Spawn(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::shared_ptr<Spawn> create(A&&... a) {
        return std::make_shared<Spawn>(std::vector<FiniteActionPtr>{std::forward<A>(a)...});
    }
    void start(Node* target) override;
    double step(double dt) override;
    void update(double t) override;

private:
    std::vector<FiniteActionPtr> m_actions;
};

class Repeat : public FiniteTimeAction {
public:
    Repeat(FiniteActionPtr inner, int times);
    static std::shared_ptr<Repeat> create(FiniteActionPtr inner, int times) {
        return std::make_shared<Repeat>(std::move(inner), times);
    }
    void start(Node* target) override;
    double step(double dt) override;
    void update(double t) override;

private:
    FiniteActionPtr m_inner;
    int m_times;
    int m_rounds = 0;
};

// Never ends by itself: stopped with the node or by stopAction.
class RepeatForever : public Action {
public:
    explicit RepeatForever(FiniteActionPtr inner) : m_inner(std::move(inner)) {}
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr inner) {
        return std::make_shared<RepeatForever>(std::move(inner));
    }
    void start(Node* target) override;
    double step(double dt) override;

private:
    FiniteActionPtr m_inner;
};

// --- eases --------------------------------------------------------------------------------------
class EaseAction : public FiniteTimeAction {
public:
    explicit EaseAction(FiniteActionPtr inner);
    void start(Node* target) override;
    void update(double t) override { m_inner->update(ease(t)); }
    virtual double ease(double t) const = 0;

protected:
    FiniteActionPtr m_inner;
};

class EaseIn : public EaseAction {
public:
    EaseIn(FiniteActionPtr inner, double rate) : EaseAction(std::move(inner)), m_rate(rate) {}
    static std::shared_ptr<EaseIn> create(FiniteActionPtr a, double rate) { return std::make_shared<EaseIn>(std::move(a), rate); }
    double ease(double t) const override;

private:
    double m_rate;
};

class EaseOut : public EaseAction {
public:
    EaseOut(FiniteActionPtr inner, double rate) : EaseAction(std::move(inner)), m_rate(rate) {}
    static std::shared_ptr<EaseOut> create(FiniteActionPtr a, double rate) { return std::make_shared<EaseOut>(std::move(a), rate); }
    double ease(double t) const override;

private:
    double m_rate;
};

class EaseInOut : public EaseAction {
public:
    EaseInOut(FiniteActionPtr inner, double rate) : EaseAction(std::move(inner)), m_rate(rate) {}
    static std::shared_ptr<EaseInOut> create(FiniteActionPtr a, double rate) {
        return std::make_shared<EaseInOut>(std::move(a), rate);
    }
    double ease(double t) const override;

private:
    double m_rate;
};

class EaseBackOut : public EaseAction {
public:
    using EaseAction::EaseAction;
    static std::shared_ptr<EaseBackOut> create(FiniteActionPtr a) { return std::make_shared<EaseBackOut>(std::move(a)); }
    double ease(double t) const override;
};

class EaseElasticOut : public EaseAction {
public:
    explicit EaseElasticOut(FiniteActionPtr inner, double period = 0.3) : EaseAction(std::move(inner)), m_period(period) {}
    static std::shared_ptr<EaseElasticOut> create(FiniteActionPtr a, double period = 0.3) {
        return std::make_shared<EaseElasticOut>(std::move(a), period);
    }
    double ease(double t) const override;

private:
    double m_period;
};

class EaseSineOut : public EaseAction {
public:
    using EaseAction::EaseAction;
    static std::shared_ptr<EaseSineOut> create(FiniteActionPtr a) { return std::make_shared<EaseSineOut>(std::move(a)); }
    double ease(double t) const override;
};

// --- manager ------------------------------------------------------------------------------------
// Runs every node's actions in the director's action phase.
class ActionManager {
public:
    void add(const ActionPtr& action, Node* target);
    void removeAllFor(Node* target);
    void remove(Action* action);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
    int countFor(const Node* target) const;
    void removeAll();
    // While paused (scene paused) no action advances.
    void setPaused(bool p) { m_paused = p; }
    void update(double dt);
    size_t size() const;

private:
    struct Entry {
        Node* target;
        std::weak_ptr<Node> ref;  // keeps the node alive while its action steps
        bool shared;              // false for a node not held by shared_ptr (raw pointer only)
        ActionPtr action;
        bool removed = false;
    };
    void markRemoved(Entry& e);
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
    bool m_running = false;
    bool m_dirty = false;
    bool m_paused = false;
};

}  // namespace engine
