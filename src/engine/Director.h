#pragma once
// Runs the client frame by frame. Each frame, in this order: input, scheduled callbacks, draw.

#include "engine/Backend.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <memory>

namespace engine {

class Director {
public:
    static Director& instance();

    void setBackend(std::unique_ptr<Backend> backend);
    Backend& backend();

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }

    Scheduler& scheduler() { return m_scheduler; }

    // Runs one frame with the given time step.
    void drawFrame(double dt);
    // Runs n frames of the frame interval. With a test clock in force, the clock moves one
    // interval before each frame; otherwise each frame waits for its time on the real clock.
    // Stops early when the backend reports a quit; returns the frames run.
    int runFrames(int n);
    // Runs until end() or a quit from the backend.
    void runForever();
    void end() { m_ending = true; }

    uint64_t frameCount() const { return m_frames; }

    // Back to the state of a new director (tests, client restart).
    void reset();

private:
    Director();
    bool runOne(bool paced);

    std::unique_ptr<Backend> m_backend;
    Scheduler m_scheduler;
    double m_interval = 1.0 / 30.0;
    double m_lastTime = -1;
    uint64_t m_frames = 0;
    bool m_ending = false;
};

}  // namespace engine
