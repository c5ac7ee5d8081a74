#pragma once
// What the director needs of a backend: events in, pixels out. The headless backend draws
// nothing; the window backend draws with SDL2.

namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    // Collects input for this frame; false when the user asked to quit.
    virtual bool pollEvents() = 0;
    // Draws the frame.
    virtual void drawFrame() = 0;
    virtual bool isHeadless() const = 0;
};

class HeadlessBackend final : public Backend {
public:
    bool pollEvents() override { return true; }
    void drawFrame() override { ++m_frames; }
    bool isHeadless() const override { return true; }
    long framesDrawn() const { return m_frames; }

private:
    long m_frames = 0;
};

}  // namespace engine
