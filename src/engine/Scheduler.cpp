#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

Scheduler::Handle Scheduler::scheduleUpdate(Callback cb) {
    Handle h = m_next++;
    m_entries.push_back({h, std::move(cb)});
    return h;
}

void Scheduler::unschedule(Handle h) {
    for (auto& e : m_entries)
        if (e.handle == h) e.removed = true;
}

void Scheduler::unscheduleAll() {
    for (auto& e : m_entries) e.removed = true;
}

bool Scheduler::isScheduled(Handle h) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [h](const Entry& e) { return e.handle == h && !e.removed; });
}

void Scheduler::update(double dt) {
    // Callbacks added during this frame start next frame.
    const size_t n = m_entries.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_entries[i].removed) continue;
        Callback cb = m_entries[i].cb;  // copy: the callback may change the list
        cb(dt);
    }
    std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
