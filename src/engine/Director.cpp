#include "engine/Director.h"

#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace engine {

Director& Director::instance() {
    static Director d;
    return d;
}

Director::Director() : m_backend(std::make_unique<HeadlessBackend>()) {}

void Director::setBackend(std::unique_ptr<Backend> backend) {
    m_backend = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

Backend& Director::backend() { return *m_backend; }

void Director::drawFrame(double dt) {
    m_scheduler.update(dt);
    m_backend->drawFrame();
    ++m_frames;
}

bool Director::runOne(bool paced) {
    if (!m_backend->pollEvents()) return false;
    platform::TestClock* test = platform::testClock();
    double dt = m_interval;
    if (test) {
        test->advance(m_interval);
    } else if (paced) {
        double now = platform::clock().monotonicSeconds();
        if (m_lastTime >= 0) {
            double wait = m_lastTime + m_interval - now;
            if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            double after = platform::clock().monotonicSeconds();
            dt = after - m_lastTime;
            now = after;
        }
        m_lastTime = now;
    }
    drawFrame(dt);
    return !m_ending;
}

int Director::runFrames(int n) {
    m_ending = false;
    const uint64_t start = m_frames;
    while (m_frames - start < static_cast<uint64_t>(n) && runOne(true)) {
    }
    return static_cast<int>(m_frames - start);
}

void Director::runForever() {
    m_ending = false;
    while (runOne(true)) {
    }
}

void Director::reset() {
    m_scheduler.unscheduleAll();
    m_scheduler.update(0);  // drops the removed entries without calling them
    m_interval = 1.0 / 30.0;
    m_lastTime = -1;
    m_frames = 0;
    m_ending = false;
    m_backend = std::make_unique<HeadlessBackend>();
}

}  // namespace engine
