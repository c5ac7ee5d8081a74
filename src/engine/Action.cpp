/*
 * Changes nodes over time. Each frame ActionManager::update steps every running action; a timed
 * action adds up its time, turns it into a fraction of its duration and lets update() set the
 * node's state for it. start() binds the node and takes the starting values, so it has to come
 * before the first step. Sequences and repeats hand unused time on, while eases bend the fraction
 * and drive the inner action's update() directly. Additions and removals made during the manager's
 * pass take effect on its lists only after it.
 */
#include "engine/Action.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

namespace engine {

namespace {
// Frame steps are sums of 1/30 s; an action due "now" may be short of its duration by rounding.
constexpr double kEpsilon = 1e-9;

float lerp(float a, float b, double t) { return t == 1.0 ? b : static_cast<float>(a + (b - a) * t); }

// The clamp matters under an overshooting ease: 200 to 250 at t = 1.2 gives 260, which becomes 255
// instead of wrapping to 4.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    double v = a + (static_cast<double>(b) - a) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

// Clearing m_done lets a repeat run the same object again; m_cancelled is not cleared.
void Action::start(Node* target) {
    m_target = target;
    m_done = false;
}

// Negative, infinite and NaN durations become 0. Such an action ends on its first step, before
// step() could divide by the duration.
FiniteTimeAction::FiniteTimeAction(double duration)
    : m_duration(std::isfinite(duration) && duration > 0 ? duration : 0) {}

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
}

// With a duration of 0.05 and steps of 0.04, the first step updates at t = 0.8 and the second ends
// at t = 1 and returns 0.03. An action already done hands back the whole step.
double FiniteTimeAction::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    if (m_elapsed + kEpsilon >= m_duration) {
        m_done = true;
        update(1.0);
        return std::max(0.0, m_elapsed - m_duration);
    }
    update(m_elapsed / m_duration);
    return 0;
}

// Uses no time, so the full dt goes to whatever follows. Going through update() gives stepped and
// eased use the same once-only guard.
double InstantAction::step(double dt) {
    update(1.0);
    return dt;
}

void InstantAction::update(double) {
    if (m_done) return;
    // Set before execute(), so that a callback leading back here cannot run it a second time.
    m_done = true;
    execute();
}

void Place::execute() { m_target->setPosition(m_pos); }
void Show::execute() { m_target->setVisible(true); }
void Hide::execute() { m_target->setVisible(false); }
void CallFunc::execute() {
    if (m_fn) m_fn();
}
void RemoveSelf::execute() { m_target->removeFromParent(true); }

// The origin is read at start, not at construction, so a move later in a sequence begins where the
// earlier one left the node.
void MoveTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_from = target->position();
}
void MoveTo::update(double t) {
    m_target->setPosition(lerp(m_from.x, m_to.x, t), lerp(m_from.y, m_to.y, t));
}

// Resetting the share lets every round of a repeat add the whole delta again.
void MoveBy::start(Node* target) {
    FiniteTimeAction::start(target);
    m_last = 0;
}
// For a delta of 100, t = 0.25 and then 0.75 add 25 and then 50. When an ease lets t fall again, d
// is negative and takes the excess back.
void MoveBy::update(double t) {
    // Adds only this step's share, so other actions moving the node at the same time add up.
    const double d = t - m_last;
    m_last = t;
    Vec2 p = m_target->position();
    m_target->setPosition(static_cast<float>(p.x + m_delta.x * d), static_cast<float>(p.y + m_delta.y * d));
}

void ScaleTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_fromX = target->scaleX();
    m_fromY = target->scaleY();
}
void ScaleTo::update(double t) { m_target->setScale(lerp(m_fromX, m_toX, t), lerp(m_fromY, m_toY, t)); }

// From scale 2 with factor 1.5 the first round ends at 3 and the second at 4.5. Without the saved
// factor the second round would multiply by the first round's target of 3.
void ScaleBy::start(Node* target) {
    if (!m_captured) {  // the factors as given, kept for every round of a repeat
        m_byX = m_toX;
        m_byY = m_toY;
        m_captured = true;
    }
    ScaleTo::start(target);
    m_toX = m_fromX * m_byX;
    m_toY = m_fromY * m_byY;
}

// From 350 to 10 the difference of -340 becomes +20, so the node turns forward through 360 and not
// almost a full circle back.
void RotateTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_from = std::fmod(target->rotation(), 360.0f);
    m_diff = std::fmod(m_to, 360.0f) - m_from;
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}
// The end sets the angle as given: in the 350 to 10 case it is 10, not 370.
void RotateTo::update(double t) {
    m_target->setRotation(t == 1.0 ? m_to : static_cast<float>(m_from + m_diff * t));
}

void RotateBy::start(Node* target) {
    FiniteTimeAction::start(target);
    m_from = target->rotation();
}
// Sets the angle from the starting value instead of adding a share as MoveBy does, so two of these
// at once overwrite each other.
void RotateBy::update(double t) { m_target->setRotation(static_cast<float>(m_from + m_by * t)); }

void FadeTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_from = target->opacity();
}
void FadeTo::update(double t) { m_target->setOpacity(t == 1.0 ? m_to : lerpByte(m_from, m_to, t)); }

void TintTo::start(Node* target) {
    FiniteTimeAction::start(target);
    m_from = target->color();
}
void TintTo::update(double t) {
    if (t == 1.0) {
        m_target->setColor(m_to);
        return;
    }
    m_target->setColor({lerpByte(m_from.r, m_to.r, t), lerpByte(m_from.g, m_to.g, t), lerpByte(m_from.b, m_to.b, t)});
}

void Blink::start(Node* target) {
    FiniteTimeAction::start(target);
    m_original = target->isVisible();
}
// Each slice is hidden in its first half and shown in its second: with 2 times, hidden up to t =
// 0.25, shown up to 0.5, then again. Only the final update restores the starting visibility.
void Blink::update(double t) {
    if (t >= 1.0 || m_times <= 0) {
        m_target->setVisible(m_original);
        return;
    }
    const double slice = 1.0 / m_times;
    const double m = std::fmod(t, slice);
    m_target->setVisible(m > slice / 2);
}

// A target that is not a ProgressBar is left alone.
void ProgressFromTo::update(double t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(m_target)) bar->setPercentage(lerp(m_from, m_to, t));
}

Animate::Animate(std::shared_ptr<Animation> a)
    : FiniteTimeAction(a ? a->duration() : 0), m_anim(std::move(a)) {}

// Resetting to -1 makes the first update set a frame even when the action is run again.
void Animate::start(Node* target) {
    FiniteTimeAction::start(target);
    m_shown = -1;
}
void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (!sprite || !m_anim || m_anim->frames.empty()) return;
    const int n = static_cast<int>(m_anim->frames.size());
    // With 4 frames t = 0.5 gives index 2, and t = 1 would give 4 and is clamped to 3. The epsilon
    // keeps a product just short of a whole number from showing the previous frame.
    int i = std::clamp(static_cast<int>(std::floor(t * n + kEpsilon)), 0, n - 1);
    if (i != m_shown) {
        m_shown = i;
        sprite->setSpriteFrame(m_anim->frames[static_cast<size_t>(i)]);
    }
}

// --- composition --------------------------------------------------------------------------------
namespace {
double sumDurations(const std::vector<FiniteActionPtr>& v) {
    double d = 0;
    for (auto& a : v) d += a ? a->duration() : 0;
    return d;
}
double maxDuration(const std::vector<FiniteActionPtr>& v) {
    double d = 0;
    for (auto& a : v) d = std::max(d, a ? a->duration() : 0);
    return d;
}
std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> v) {
    std::erase(v, nullptr);
    return v;
}
}  // namespace

// The base is initialised first, so the durations are summed before the vector is moved away. Null
// entries count as 0 and are dropped, which is why step() needs no null check.
Sequence::Sequence(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(sumDurations(actions)), m_actions(withoutNulls(std::move(actions))) {}

void Sequence::start(Node* target) {
    FiniteTimeAction::start(target);
    m_current = 0;
    m_currentStarted = false;
}

double Sequence::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    double left = dt;
    while (m_current < m_actions.size()) {
        auto& a = m_actions[m_current];
        // Each child starts only when its turn comes, so it takes its starting values from the
        // state its predecessor left.
        if (!m_currentStarted) {
            a->start(m_target);
            m_currentStarted = true;
        }
        // If a delay needs 0.02 of a 0.05 step, the next child gets the remaining 0.03 in the same
        // frame. Instant children pass everything on.
        left = a->step(left);
        if (!a->isDone()) return 0;
        ++m_current;
        m_currentStarted = false;
        if (m_cancelled) return 0;  // a call in the sequence stopped it
    }
    m_done = true;
    return left;
}

// Turns the fraction into a step from the time already run: with duration 2 and 0.6 elapsed, t =
// 0.5 steps 0.4. A falling t is ignored. At the end the epsilon makes up for rounding, so the last
// children finish.
void Sequence::update(double t) {
    const double delta = t * m_duration - m_elapsed;
    if (t >= 1.0)
        step(std::max(delta, 0.0) + kEpsilon);
    else if (delta > 0)
        step(delta);
}

Spawn::Spawn(std::vector<FiniteActionPtr> actions)
    : FiniteTimeAction(maxDuration(actions)), m_actions(withoutNulls(std::move(actions))) {}

// All children take their starting values together, before any of them has moved the node.
void Spawn::start(Node* target) {
    FiniteTimeAction::start(target);
    for (auto& a : m_actions) a->start(target);
}

double Spawn::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    bool all = true;
    for (auto& a : m_actions) {
        if (!a->isDone()) a->step(dt);
        // A child's callback may have stopped this action; the remaining children must then not
        // run.
        if (m_cancelled) return 0;
        all = all && a->isDone();
    }
    if (!all) return 0;
    m_done = true;
    // The time left is measured from the longest child, since shorter ones finished earlier.
    return std::max(0.0, m_elapsed - m_duration);
}

// With duration 2 and a child of 0.5, t = 0.25 already puts the child at 1, where it is held.
// Children without duration get 1 directly, avoiding a division by zero.
void Spawn::update(double t) {
    for (auto& a : m_actions) {
        const double d = a->duration();
        a->update(d <= 0 ? 1.0 : std::min(1.0, t * m_duration / d));
    }
    if (t >= 1.0) m_done = true;
}

Repeat::Repeat(FiniteActionPtr inner, int times)
    : FiniteTimeAction(inner ? inner->duration() * std::max(times, 0) : 0), m_inner(std::move(inner)),
      m_times(std::max(times, 0)) {}

void Repeat::start(Node* target) {
    FiniteTimeAction::start(target);
    m_rounds = 0;
    if (m_inner && m_times > 0) m_inner->start(target);
}

double Repeat::step(double dt) {
    if (m_done) return dt;
    // With nothing to repeat it ends at once and gives all the time back.
    if (!m_inner || m_times <= 0) {
        m_done = true;
        return dt;
    }
    m_elapsed += dt;
    double left = dt;
    for (;;) {
        left = m_inner->step(left);
        if (!m_inner->isDone() || m_cancelled) return 0;
        if (++m_rounds >= m_times) {
            m_done = true;
            return left;
        }
        // A fresh start takes new starting values, so relative actions carry on from where the
        // last round ended. It happens even with no time left; the round's first step then comes
        // next frame.
        m_inner->start(m_target);
        if (left <= 0) return 0;
    }
}

// Works like Sequence::update: forward only, with the epsilon to close the last round.
void Repeat::update(double t) {
    const double delta = t * m_duration - m_elapsed;
    if (t >= 1.0)
        step(std::max(delta, 0.0) + kEpsilon);
    else if (delta > 0)
        step(delta);
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    if (m_inner) m_inner->start(target);
}

// m_done is never set, so the manager keeps the action until it is stopped. A step of 0.05 over a
// round of 0.02 runs two rounds and gives the remaining 0.01 to the third; after 1000 rounds in
// one step the rest is dropped.
double RepeatForever::step(double dt) {
    if (!m_inner) return 0;
    double left = dt;
    // A round that takes no time runs once per frame, not endlessly.
    for (int rounds = 0; rounds < 1000; ++rounds) {
        const double before = left;
        left = m_inner->step(left);
        if (!m_inner->isDone() || m_cancelled) return 0;
        m_inner->start(m_target);
        if (left <= 0 || left >= before) return 0;
    }
    return 0;
}

// --- eases --------------------------------------------------------------------------------------
EaseAction::EaseAction(FiniteActionPtr inner)
    : FiniteTimeAction(inner ? inner->duration() : 0), m_inner(std::move(inner)) {
    // A zero delay stands in for a missing inner action, so start() and update() can use m_inner
    // unchecked.
    if (!m_inner) m_inner = DelayTime::create(0);
}

// The inner action must be started here because the ease runs on its own clock and calls only the
// inner update(), never its step().
void EaseAction::start(Node* target) {
    FiniteTimeAction::start(target);
    m_inner->start(target);
}

// Slow at first: with rate 2, t = 0.5 gives 0.25. EaseOut uses the inverse power and gives about
// 0.71.
double EaseIn::ease(double t) const { return std::pow(t, m_rate); }
double EaseOut::ease(double t) const { return std::pow(t, 1.0 / m_rate); }
// Two mirrored halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
double EaseInOut::ease(double t) const {
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, m_rate);
    return 1.0 - 0.5 * std::pow(2 - t, m_rate);
}
// Runs past the target and comes back: t = 0.5 gives about 1.09. The end is returned as exactly 1,
// the value the updates test for to set their end state.
double EaseBackOut::ease(double t) const {
    constexpr double overshoot = 1.70158;
    if (t >= 1.0) return 1.0;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}
// Swings around the target with shrinking size: with period 0.3, t = 0.15 gives about 1.35. The
// ends are fixed because the decaying term is not zero at t = 1. The period is a divisor and must
// not be 0.
double EaseElasticOut::ease(double t) const {
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    const double s = m_period / 4;
    return std::pow(2, -10 * t) * std::sin((t - s) * std::numbers::pi * 2 / m_period) + 1;
}
double EaseSineOut::ease(double t) const {
    if (t >= 1.0) return 1.0;
    return std::sin(t * std::numbers::pi / 2);
}

// --- manager ------------------------------------------------------------------------------------
void ActionManager::add(const ActionPtr& action, Node* target) {
    if (!action || !target) return;
    Entry e{target, target->weak_from_this(), false, action};
    // Remembered now, because an expired reference alone could later mean either a destroyed node
    // or one never held by a shared_ptr.
    e.shared = !e.ref.expired();
    ++target->m_actionCount;
    action->start(target);
    // update() walks m_entries by index and holds references into it, so the vector must not grow
    // during the pass.
    if (m_running)
        m_added.push_back(std::move(e));
    else
        m_entries.push_back(std::move(e));
}

// The entry is only marked here and erased by compact(). The early return keeps the node's count
// from dropping twice when an action is stopped in its own step and then also reports done.
void ActionManager::markRemoved(Entry& e) {
    if (e.removed) return;
    e.removed = true;
    e.action->cancel();
    --e.target->m_actionCount;
    m_dirty = true;
}

void ActionManager::removeAllFor(Node* target) {
    if (!target || target->m_actionCount <= 0) return;
    // The second list counts too: an action added in this pass can be stopped before its first
    // step.
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list)
            if (e.target == target) markRemoved(e);
    if (!m_running) compact();
}

void ActionManager::remove(Action* action) {
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list)
            if (e.action.get() == action) markRemoved(e);
    if (!m_running) compact();
}

void ActionManager::removeByTag(Node* target, int tag) {
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list)
            if (!e.removed && e.target == target && e.action->tag() == tag) {
                markRemoved(e);
                // Only the first match goes. compact() changes both vectors, so the loop must not
                // continue after it.
                if (!m_running) compact();
                return;
            }
}

// The pointer is not owning; it may dangle once the action is removed and compacted.
Action* ActionManager::getByTag(const Node* target, int tag) const {
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list)
            if (!e.removed && e.target == target && e.action->tag() == tag) return e.action.get();
    return nullptr;
}

int ActionManager::countFor(const Node* target) const { return target ? target->m_actionCount : 0; }

void ActionManager::removeAll() {
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list) markRemoved(e);
    if (!m_running) compact();
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list) n += e.removed ? 0 : 1;
    return n;
}

void ActionManager::update(double dt) {
    if (m_paused || m_running) return;
    m_running = true;
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_entries[i].removed) continue;
        // Holds the node through the step, so an action such as RemoveSelf cannot destroy its own
        // target halfway.
        std::shared_ptr<Node> keep = m_entries[i].ref.lock();
        if (!keep && m_entries[i].shared) {  // the node is gone
            markRemoved(m_entries[i]);
            continue;
        }
        Action* a = m_entries[i].action.get();
        // A throwing callback ends only its own action; the others still get their step and
        // m_running is reset.
        try {
            a->step(dt);
        } catch (const std::exception& ex) {
            platform::Log::writef("engine: action failed: {}", ex.what());
            markRemoved(m_entries[i]);
            continue;
        } catch (...) {
            platform::Log::write("engine: action failed");
            markRemoved(m_entries[i]);
            continue;
        }
        if (a->isDone()) markRemoved(m_entries[i]);
    }
    m_running = false;
    compact();
}

// Erasing comes first, so additions already stopped never reach the main list. The rest are
// appended in the order they were added.
void ActionManager::compact() {
    if (m_dirty) {
        std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
        std::erase_if(m_added, [](const Entry& e) { return e.removed; });
        m_dirty = false;
    }
    if (!m_added.empty()) {
        for (auto& e : m_added) m_entries.push_back(std::move(e));
        m_added.clear();
    }
}

}  // namespace engine
