#pragma once
// Runs the client frame by frame. Each frame, in this order:
//   1. input: host services (platform::pollFrame), then the backend's events (touches);
//   2. scheduled callbacks: the scheduler's timers (schedule, scheduleOnce);
//   3. actions: every running action advances by the frame's step;
//   4. per-frame updates: the scheduler's scheduleUpdate callbacks; then a held touch that a
//      screen opened since now covers is cancelled (Touch.h);
//   5. draw: the running scene is walked in draw order and handed to the backend;
//   6. host services again (platform::endFrame): HTTP driven, the frame's log lines written.
// The frame's step is the frame interval (1/30 s) on the test clock; every time the engine uses
// comes from platform::clock().

#include "engine/Action.h"
#include "engine/Backend.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

enum class ResolutionPolicy {
    ExactFit,  // stretches the design area over the frame
    NoBorder,  // uniform scale that fills the frame; what does not fit is cut off
    ShowAll,   // uniform scale that shows the whole design area; bars where it does not fill
};

// The client's screen rule: the design size for a frame size in pixels.
struct ScreenRule {
    Size design;
    bool is4x3 = false;  // one of the two 4:3 screens with their own design size
};

class Director {
public:
    static Director& instance();
    // False once the director has been destroyed at exit (nodes outliving it check this).
    static bool alive();

    void setBackend(std::unique_ptr<Backend> backend);
    Backend& backend();

    void setAnimationInterval(double seconds);
    double animationInterval() const { return m_interval; }

    Scheduler& scheduler() { return m_scheduler; }
    ActionManager& actionManager() { return m_actions; }
    TouchDispatcher& touchDispatcher() { return m_touch; }

    // --- scene -----------------------------------------------------------------------------
    // Makes the scene the running one; the scene it replaces is cleaned up.
    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene) { runWithScene(std::move(scene)); }
    Scene* runningScene() const { return m_scene.get(); }
    std::shared_ptr<Scene> runningSceneShared() const { return m_scene; }
    // Pauses the scene: callbacks scheduled as paused with the scene, node callbacks and all
    // actions stand still. Input and the other callbacks go on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }

    // --- screen ----------------------------------------------------------------------------
    // Width / (height / 640) by 640, except 1024x768 and 2048x1536: 952.32 by 714.24.
    static ScreenRule screenRule(float frameWidth, float frameHeight);
    // The window's size in pixels (the backend sets it; 960x640 at start).
    void setFrameSize(Size pixels);
    Size frameSize() const { return m_frameSize; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size designSize() const { return m_designSize; }
    ResolutionPolicy resolutionPolicy() const { return m_policy; }
    // The part of the design area that the frame shows, and where it starts.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    // Pixels per design point on each axis.
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    // A window pixel (origin top left, y down) to a design point (origin bottom left, y up).
    Vec2 screenToDesign(Vec2 pixel) const;
    Vec2 designToScreen(Vec2 design) const;

    // --- keys ------------------------------------------------------------------------------
    // The Android back key (Escape on the desktop) goes to the one handler the client installed;
    // the handler says whether it took the key.
    void setBackKeyHandler(std::function<bool()> handler) { m_backKey = std::move(handler); }
    // Delivers a press of the back key; false when no handler is installed or it did not take it.
    bool backKeyPressed();

    // --- frames ----------------------------------------------------------------------------
    // Runs one frame with the given time step; false when the backend reported a quit (the
    // rest of that frame does not run).
    bool drawFrame(double dt);
    // Runs n frames of the frame interval. With a test clock in force, the clock moves one
    // interval before each frame; otherwise each frame waits for its time on the real clock.
    // Stops early when the backend reports a quit; returns the frames run.
    int runFrames(int n);
    // Runs until end() or a quit from the backend.
    void runForever();
    void end() { m_ending = true; }

    uint64_t frameCount() const { return m_frames; }

    // What the last walk over the running scene drew of the node itself (not its children), in
    // design space and within its clips; nothing when it drew nothing of it. A frame's draw
    // makes such a walk, and so does measureDrawn().
    std::optional<Rect> drawnRect(const Node& n) const;
    // A walk over the running scene as it stands now that hands nothing to the backend: the
    // answers of drawnRect for a tree changed since the last frame (a tap between two frames).
    void measureDrawn();

    // Draws a subtree into a texture through the backend (render textures). The subtree's root
    // is placed by its own transform relative to the texture's origin.
    void renderToTexture(const TexturePtr& target, Node& subtree, Color4B clear);

    // Back to the state of a new director (tests, client restart): no scene, no callbacks, no
    // actions, no touch, default screen, empty resource caches, a headless backend.
    void reset();

    ~Director();

private:
    Director();
    bool runOne(bool paced);
    void updateScale();
    void drawScene();
    // `draw`: hand the nodes to the backend; otherwise only note where they would be drawn.
    void visit(Node& n, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor,
               bool cascadeOpacity, bool cascadeColor, const Rect* clip, bool draw = true);

    std::unique_ptr<Backend> m_backend;
    Scheduler m_scheduler;
    ActionManager m_actions;
    TouchDispatcher m_touch;
    std::shared_ptr<Scene> m_scene;  // after the managers: nodes leave them as they go
    std::function<bool()> m_backKey;

    double m_interval = 1.0 / 30.0;
    double m_lastTime = -1;
    uint64_t m_frames = 0;
    uint64_t m_walk = 0;     // number of the last walk over the running scene
    bool m_noting = false;   // the walk under way notes what it draws (not a render target's)
    bool m_ending = false;
    bool m_paused = false;

    Size m_frameSize{960, 640};
    Size m_designSize{960, 640};
    ResolutionPolicy m_policy = ResolutionPolicy::NoBorder;
    float m_scaleX = 1, m_scaleY = 1;
};

}  // namespace engine
