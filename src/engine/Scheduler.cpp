#include "engine/Scheduler.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace engine {

namespace {
// Frame steps are sums of 1/30 s; a timer due "now" may be short of its interval by rounding.
constexpr double kEpsilon = 1e-9;
}  // namespace

Scheduler::Handle Scheduler::add(Entry e) {
    e.handle = m_next++;
    e.addedFrame = m_frame;
    const Handle h = e.handle;
    if (m_running > 0)
        m_added.push_back(std::move(e));
    else
        m_entries.push_back(std::move(e));
    return h;
}

Scheduler::Handle Scheduler::scheduleUpdate(Callback cb, bool pausedWithScene) {
    Entry e;
    e.cb = std::move(cb);
    e.perFrame = true;
    e.pausedWithScene = pausedWithScene;
    return add(std::move(e));
}

Scheduler::Handle Scheduler::schedule(Callback cb, double interval, bool pausedWithScene) {
    Entry e;
    e.cb = std::move(cb);
    e.interval = std::isfinite(interval) && interval > 0 ? interval : 0;
    e.pausedWithScene = pausedWithScene;
    return add(std::move(e));
}

Scheduler::Handle Scheduler::scheduleOnce(Callback cb, double delay, bool pausedWithScene) {
    Entry e;
    e.cb = std::move(cb);
    e.interval = std::isfinite(delay) && delay > 0 ? delay : 0;
    e.once = true;
    e.pausedWithScene = pausedWithScene;
    return add(std::move(e));
}

void Scheduler::unschedule(Handle h) {
    if (h == 0) return;
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list)
            if (e.handle == h && !e.removed) {
                e.removed = true;
                m_dirty = true;
                return;
            }
}

void Scheduler::unscheduleAll() {
    for (auto& e : m_entries) e.removed = true;
    m_added.clear();
    m_dirty = true;
    if (m_running == 0) compact();
}

bool Scheduler::isScheduled(Handle h) const {
    auto live = [h](const Entry& e) { return e.handle == h && !e.removed; };
    return std::any_of(m_entries.begin(), m_entries.end(), live) ||
           std::any_of(m_added.begin(), m_added.end(), live);
}

size_t Scheduler::size() const {
    auto live = [](const Entry& e) { return !e.removed; };
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), live) +
                               std::count_if(m_added.begin(), m_added.end(), live));
}

void Scheduler::update(double dt) {
    updateTimers(dt);
    updatePerFrame(dt);
}

void Scheduler::updateTimers(double dt) {
    if (m_running == 0) ++m_frame;
    runPhase(false, dt);
}
void Scheduler::updatePerFrame(double dt) { runPhase(true, dt); }

void Scheduler::runPhase(bool perFrame, double dt) {
    ++m_running;
    // Only the entries present when the phase starts; the vector does not grow meanwhile
    // (additions wait in m_added), so indexing stays valid while callbacks run.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n && i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.removed || e.perFrame != perFrame) continue;
        if (e.pausedWithScene && m_scenePaused) continue;
        if (e.addedFrame >= m_frame) continue;  // added during this frame
        e.sinceCall += dt;
        if (!perFrame) {
            e.elapsed += dt;
            if (e.elapsed + kEpsilon < e.interval) continue;
            if (e.once) {
                e.removed = true;
                m_dirty = true;
            } else if (e.interval > 0) {
                // A sub-frame interval fires once per frame: the surplus is not carried over.
                e.elapsed = std::fmod(std::max(0.0, e.elapsed - e.interval), e.interval);
                if (e.elapsed + kEpsilon >= e.interval) e.elapsed = 0;
            } else {
                e.elapsed = 0;
            }
        }
        const double step = e.sinceCall;
        e.sinceCall = 0;
        try {
            if (e.once) {
                // The entry is already removed; move the callback out so that it may schedule
                // or reset freely and is destroyed after its one call.
                Callback cb = std::move(e.cb);
                cb(step);
            } else {
                e.cb(step);
            }
        } catch (const std::exception& ex) {
            platform::Log::writef("engine: scheduled callback failed: {}", ex.what());
        } catch (...) {
            platform::Log::write("engine: scheduled callback failed");
        }
    }
    if (--m_running == 0) compact();
}

void Scheduler::compact() {
    if (m_dirty) {
        std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
        m_dirty = false;
    }
    if (!m_added.empty()) {
        for (auto& e : m_added)
            if (!e.removed) m_entries.push_back(std::move(e));
        m_added.clear();
    }
}

}  // namespace engine
