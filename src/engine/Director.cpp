/*
 * Drives the client one frame at a time and keeps the running scene, the screen scaling and the
 * pacing. runFrames() and runForever() loop over runOne(), which picks the time step and calls
 * drawFrame() for input, timers, actions, updates and drawing. Drawing is a recursive visit() that
 * passes world transform, opacity, colour and clip down the tree, hands items to the backend and
 * notes on each node where it was drawn. A note counts only while its number equals m_walk, so
 * raising that number discards all older notes at once.
 */
#include "engine/Director.h"

#include "engine/Audio.h"
#include "engine/ClippingNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "platform/Clock.h"
#include "platform/FramePoll.h"
#include "platform/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace engine {

namespace {
// Kept outside the Director so that alive() can still be asked after the static instance is gone.
bool g_alive = false;

// Scales one byte by another as a fraction of 255, rounding to the nearest: 255 leaves a value
// unchanged, and 128 with 128 gives 64. The product is computed as int, so it does not overflow a
// byte.
uint8_t mulByte(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Rectangles that do not meet give a zero size rather than a negative one, so a clip built from
// them shows nothing.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

Director& Director::instance() {
    static Director d;
    return d;
}

bool Director::alive() { return g_alive; }

Director::Director() : m_backend(std::make_unique<HeadlessBackend>()) {
    g_alive = true;
    updateScale();
}

Director::~Director() {
    // Nodes of the scene leave the managers while those still exist.
    m_scene.reset();
    // Cleared before the members are destroyed, so a node released from here on already sees the
    // director as gone.
    g_alive = false;
}

void Director::setBackend(std::unique_ptr<Backend> backend) {
    // m_backend is never left null, which lets the frame code use it without checking.
    m_backend = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

Backend& Director::backend() { return *m_backend; }

void Director::setAnimationInterval(double seconds) {
    if (std::isfinite(seconds) && seconds > 0) m_interval = seconds;
}

// --- scene --------------------------------------------------------------------------------------
void Director::runWithScene(std::shared_ptr<Scene> scene) {
    // Running the current scene again is a no-op: without this test it would be cleaned up while
    // still in use.
    if (scene == m_scene) return;
    // The old scene is held until the new one is installed and sized, so code run by its cleanup()
    // already finds the new scene running.
    auto old = std::move(m_scene);
    m_scene = std::move(scene);
    m_touch.reset();
    if (m_scene) m_scene->setContentSize(m_designSize);
    if (old) old->cleanup();
}

void Director::pause() {
    m_paused = true;
    m_scheduler.setScenePaused(true);
    m_actions.setPaused(true);
}

void Director::resume() {
    m_paused = false;
    m_scheduler.setScenePaused(false);
    m_actions.setPaused(false);
}

// --- screen -------------------------------------------------------------------------------------
ScreenRule Director::screenRule(float w, float h) {
    if ((w == 1024 && h == 768) || (w == 2048 && h == 1536)) return {{952.32f, 714.24f}, true};
    if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
        platform::Log::writef("engine: frame size {}x{} is not usable; design size 960x640", w, h);
        return {{960, 640}, false};
    }
    // The height is fixed at 640 and the width follows the frame's shape: 1280x720 gives 1280 /
    // 1.125, about 1137.8.
    return {{w / (h / 640.0f), 640}, false};
}

void Director::setFrameSize(Size pixels) {
    // Sizes that are not positive are ignored, since the scales derived from them are later used
    // as divisors.
    if (!(pixels.width > 0 && pixels.height > 0)) return;
    m_frameSize = pixels;
    updateScale();
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0 && height > 0)) {
        platform::Log::writef("engine: design resolution {}x{} refused", width, height);
        return;
    }
    m_designSize = {width, height};
    m_policy = policy;
    updateScale();
    if (m_scene) m_scene->setContentSize(m_designSize);
}

// Must run after each change of frame size, design size or policy. A 1024x768 frame over a 960x640
// design gives sx 1.067 and sy 1.2: NoBorder takes 1.2 on both axes and ShowAll takes 1.067.
void Director::updateScale() {
    const float sx = m_frameSize.width / m_designSize.width;
    const float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
        case ResolutionPolicy::ExactFit:
            m_scaleX = sx;
            m_scaleY = sy;
            break;
        case ResolutionPolicy::NoBorder:
            m_scaleX = m_scaleY = std::max(sx, sy);
            break;
        case ResolutionPolicy::ShowAll:
            m_scaleX = m_scaleY = std::min(sx, sy);
            break;
    }
}

Size Director::visibleSize() const {
    if (m_policy == ResolutionPolicy::NoBorder)
        return {m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY};
    return m_designSize;
}

// With a 1024x768 frame over 960x640 the visible width is 1024 / 1.2 = 853.3, so the shown part
// starts at x = 53.3. The other policies show the whole design area, hence the zero origin.
Vec2 Director::visibleOrigin() const {
    if (m_policy == ResolutionPolicy::NoBorder) {
        const Size v = visibleSize();
        return {(m_designSize.width - v.width) / 2, (m_designSize.height - v.height) / 2};
    }
    return {};
}

Vec2 Director::screenToDesign(Vec2 px) const {
    // Where the design area's bottom-left corner lies in the frame, in pixels from the left and
    // from the bottom.
    const float offX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2;
    // Under NoBorder an offset can be negative, because the design area reaches past the frame;
    // under ShowAll it is the width of a bar.
    const float offY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2;
    // Subtracting px.y from the frame height turns y from pointing down to pointing up.
    // designToScreen() is the exact inverse, so the two must change together.
    return {(px.x - offX) / m_scaleX, (m_frameSize.height - px.y - offY) / m_scaleY};
}

Vec2 Director::designToScreen(Vec2 d) const {
    const float offX = (m_frameSize.width - m_designSize.width * m_scaleX) / 2;
    const float offY = (m_frameSize.height - m_designSize.height * m_scaleY) / 2;
    return {d.x * m_scaleX + offX, m_frameSize.height - (d.y * m_scaleY + offY)};
}

// --- keys ---------------------------------------------------------------------------------------
bool Director::backKeyPressed() {
    if (!m_backKey) return false;
    auto handler = m_backKey;  // the handler may replace itself
    return handler();
}

// --- frames -------------------------------------------------------------------------------------
bool Director::drawFrame(double dt) {
    // 1. input
    platform::pollFrame();
    // A quit leaves before anything else runs, so this frame is neither drawn nor counted in
    // m_frames.
    if (!m_backend->pollEvents()) return false;
    // 2. scheduled callbacks
    m_scheduler.updateTimers(dt);
    // 3. actions
    m_actions.update(dt);
    // 4. per-frame updates
    m_scheduler.updatePerFrame(dt);
    // A screen this frame shows over a held touch takes it away.
    m_touch.update();
    // 5. draw
    drawScene();
    ++m_frames;
    // 6. what the frame sent goes out, what it logged is written
    platform::endFrame();
    return true;
}

void Director::drawScene() {
    m_backend->beginFrame();
    ++m_walk;
    if (m_scene) {
        auto keep = m_scene;  // a backend callback must not pull the scene from under the walk
        m_noting = true;
        visit(*keep, AffineTransform::identity(), 255, Colors::White, false, false, nullptr);
        m_noting = false;
    }
    m_backend->endFrame();
}

// Takes a new walk number even without a scene, so earlier notes lapse in that case too.
void Director::measureDrawn() {
    ++m_walk;
    if (!m_scene) return;
    auto keep = m_scene;
    m_noting = true;
    visit(*keep, AffineTransform::identity(), 255, Colors::White, false, false, nullptr, false);
    m_noting = false;
}

std::optional<Rect> Director::drawnRect(const Node& n) const {
    // Before the first walk no note can be valid, whatever number the node holds.
    if (m_walk == 0 || n.m_drawnPass != m_walk) return std::nullopt;
    return n.m_drawnRect;
}

// An invisible node ends the walk for its whole subtree. The cascade flags come from the parent
// and decide whether its opacity and colour are multiplied into this node's own.
void Director::visit(Node& n, const AffineTransform& parentWorld, uint8_t parentOpacity, Color3B parentColor,
                     bool cascadeOpacity, bool cascadeColor, const Rect* clip, bool draw) {
    if (!n.isVisible()) return;
    DrawItem item;
    item.node = &n;
    item.kind = n.kind();
    item.world = parentWorld.concat(n.nodeToParentTransform());
    item.opacity = cascadeOpacity ? mulByte(n.opacity(), parentOpacity) : n.opacity();
    const Color3B c = n.color();
    item.color = cascadeColor ? Color3B{mulByte(c.r, parentColor.r), mulByte(c.g, parentColor.g), mulByte(c.b, parentColor.b)}
                              : c;
    item.blend = n.blendFunc();

    Rect clipRect;
    const Rect* childClip = clip;
    bool clipped = false;
    if (item.kind == NodeKind::ClippingNode) {
        auto& cn = static_cast<ClippingNode&>(n);
        clipRect = item.world.applyToRect(cn.clippingRegion());
        // Nested clips only ever shrink: children get the overlap of this region and the enclosing
        // clip.
        if (clip) clipRect = intersect(clipRect, *clip);
        childClip = &clipRect;
        clipped = true;
    }

    const auto& kids = n.sortedChildren();
    const bool co = n.isCascadeOpacityEnabled(), cc = n.isCascadeColorEnabled();
    size_t i = 0;
    if (clipped && draw) m_backend->pushClip(clipRect);
    // Children with negative z-order go behind the node, so they are visited before its own draw.
    // The split relies on sortedChildren() being in ascending order, and the later loop continues
    // from the same index.
    for (; i < kids.size() && kids[i]->localZOrder() < 0; ++i)
        visit(*kids[i], item.world, item.opacity, item.color, co, cc, childClip, draw);
    if (draw) m_backend->draw(item);
    if (m_noting)
        if (const std::optional<Rect> area = m_backend->drawnArea(item)) {
            // Cut by the enclosing clip, not by the node's own region, which applies to its
            // children only. An area clipped away entirely leaves no note.
            const Rect r = clip ? intersect(*area, *clip) : *area;
            if (r.size.width > 0 && r.size.height > 0) {
                n.m_drawnRect = r;
                n.m_drawnPass = m_walk;
            }
        }
    for (; i < kids.size(); ++i) visit(*kids[i], item.world, item.opacity, item.color, co, cc, childClip, draw);
    if (clipped && draw) m_backend->popClip();
}

void Director::renderToTexture(const TexturePtr& target, Node& subtree, Color4B clear) {
    if (!target) return;
    m_backend->beginTarget(target, clear);
    // Saved and restored because this can be called in the middle of a noting walk, which must go
    // on noting afterwards.
    const bool noting = m_noting;
    m_noting = false;  // what a render target holds is not on the screen
    visit(subtree, AffineTransform::identity(), 255, Colors::White, false, false, nullptr);
    m_noting = noting;
    m_backend->endTarget();
}

// Chooses the step. On a test clock it is exactly the interval, with no waiting. On the real clock
// the first frame also uses the interval, and later ones use the time measured since the previous
// frame, so a late frame gets a longer step.
bool Director::runOne(bool paced) {
    platform::TestClock* test = platform::testClock();
    double dt = m_interval;
    if (test) {
        test->advance(m_interval);
    } else if (paced) {
        double now = platform::clock().monotonicSeconds();
        if (m_lastTime >= 0) {
            // With an interval of 0.033 and 0.010 already spent since the last frame, 0.023 is
            // left to wait; a late frame gives a negative value and runs at once.
            double wait = m_lastTime + m_interval - now;
            if (wait > 0) platform::waitForFrame(wait);
            double after = platform::clock().monotonicSeconds();
            dt = after - m_lastTime;
            now = after;
        }
        m_lastTime = now;
    }
    if (!drawFrame(dt)) return false;
    // end() called during a frame lets that frame finish and be counted, then stops the loop.
    return !m_ending;
}

int Director::runFrames(int n) {
    m_ending = false;
    const uint64_t start = m_frames;
    // A negative n runs no frames.
    while (m_frames - start < static_cast<uint64_t>(std::max(n, 0)) && runOne(true)) {
    }
    return static_cast<int>(m_frames - start);
}

void Director::runForever() {
    m_ending = false;
    while (runOne(true)) {
    }
}

void Director::reset() {
    // The scene goes first, while the managers, backend and caches its nodes may use are still in
    // place.
    auto old = std::move(m_scene);
    m_scene.reset();
    if (old) old->cleanup();
    old.reset();
    m_touch.reset();
    m_backKey = nullptr;
    m_actions.removeAll();
    m_actions.setPaused(false);
    m_scheduler.unscheduleAll();
    m_scheduler.setScenePaused(false);
    m_scheduler.update(0);  // drops the removed entries without calling them
    m_interval = 1.0 / 30.0;
    // A negative time marks that no paced frame has run, so the next one does not measure its step
    // from before the reset.
    m_lastTime = -1;
    m_frames = 0;
    ++m_walk;  // what earlier walks noted no longer counts
    m_noting = false;
    m_ending = false;
    m_paused = false;
    m_frameSize = {960, 640};
    m_designSize = {960, 640};
    m_policy = ResolutionPolicy::NoBorder;
    updateScale();
    m_backend = std::make_unique<HeadlessBackend>();
    setAudio(nullptr);
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
}

}  // namespace engine
