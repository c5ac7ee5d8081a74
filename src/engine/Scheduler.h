#pragma once
// Calls registered callbacks from the director's frame.
//
// Two kinds of entries, run in two phases of the frame (see Director.h):
// - timers (`schedule`, `scheduleOnce`): run in the "scheduled callbacks" phase;
// - per-frame updates (`scheduleUpdate`): run in the "per-frame updates" phase, after actions.
// `update(dt)` runs both phases back to back.
//
// An entry added during a phase starts with the next frame: its first time step is that frame's.
// Removing (unschedule) is safe from inside any callback; a removed entry is never called again.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Handle = uint64_t;
    using Callback = std::function<void(double dt)>;

    // Calls the callback once every frame with the frame's time step, in the per-frame phase.
    Handle scheduleUpdate(Callback cb, bool pausedWithScene = false);
    // Calls the callback every `interval` seconds (0 = every frame) until unscheduled. A
    // sub-frame interval fires at most once per frame. The callback gets the time since its last
    // call (since scheduling for the first call). `pausedWithScene`: stands still while the
    // scene is paused (see setScenePaused).
    Handle schedule(Callback cb, double interval, bool pausedWithScene = false);
    // Calls the callback once, `delay` seconds from now (0 = next frame), then forgets it.
    Handle scheduleOnce(Callback cb, double delay, bool pausedWithScene = false);

    void unschedule(Handle h);
    void unscheduleAll();
    bool isScheduled(Handle h) const;

    // While the scene is paused, entries scheduled as paused with the scene do not run and their
    // time does not pass.
    void setScenePaused(bool paused) { m_scenePaused = paused; }
    bool scenePaused() const { return m_scenePaused; }

    // Runs one frame: timers, then per-frame updates.
    void update(double dt);
    void updateTimers(double dt);
    void updatePerFrame(double dt);

    // Number of live entries (diagnostics and tests).
    size_t size() const;

private:
    struct Entry {
        Handle handle = 0;
        Callback cb;
        double interval = 0;   // timers: seconds between calls
        double elapsed = 0;    // timers: time towards the next call
        double sinceCall = 0;  // time since the last call (or since scheduling)
        uint64_t addedFrame = 0;
        bool once = false;
        bool perFrame = false;
        bool pausedWithScene = false;
        bool removed = false;
    };
    Handle add(Entry e);
    void runPhase(bool perFrame, double dt);
    void compact();

    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;  // entries added while a phase runs; merged after it
    Handle m_next = 1;
    uint64_t m_frame = 0;        // counts updateTimers calls: an entry runs from the frame after it was added
    int m_running = 0;           // depth of running phases (callbacks may re-enter update)
    bool m_dirty = false;        // some entry was removed
    bool m_scenePaused = false;
};

}  // namespace engine
