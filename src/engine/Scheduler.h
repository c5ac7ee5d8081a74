#pragma once
// Calls registered callbacks from the director's frame.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Scheduler {
public:
    using Handle = uint64_t;
    using Callback = std::function<void(double dt)>;

    // Calls the callback once every frame with the frame's time step.
    Handle scheduleUpdate(Callback cb);
    // Removes a callback; safe from inside any callback, a removed callback is not called again.
    void unschedule(Handle h);
    void unscheduleAll();
    bool isScheduled(Handle h) const;

    // Runs one frame of callbacks.
    void update(double dt);

private:
    struct Entry {
        Handle handle;
        Callback cb;
        bool removed = false;
    };
    std::vector<Entry> m_entries;
    Handle m_next = 1;
};

}  // namespace engine
