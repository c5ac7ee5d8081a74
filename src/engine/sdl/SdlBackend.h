#pragma once
// The desktop backend: an SDL2 window whose renderer draws every node kind, and whose events
// become the one touch (left mouse button), text for the focused edit box and the back key
// (Escape).
//
// The window (SdlWindow) outlives the backend objects: Director::reset() puts a headless backend
// in place, and reinstallWindowBackend() then gives the restarted client the same window again.

#include "engine/Backend.h"
#include "engine/Font.h"
#include "engine/sdl/SdlRenderer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class Sprite;

// Which SDL renderer draws the window. `Chosen`: the accelerated one where it really is a GPU,
// else SDL's software renderer (see chooseRenderer).
enum class RendererChoice { Chosen, Software, Accelerated };

// "software", "accelerated" or "auto" (Chosen), as the command line and VELMORA_RENDERER say it;
// nothing for any other text.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);

// What the chosen renderer comes to on this machine, from what is seen of it: no GPU device means
// no accelerated renderer worth trying; an OpenGL renderer that is a software rasterizer
// (llvmpipe, softpipe, swrast) draws slower than SDL's own software renderer.
struct RendererFacts {
    bool gpuDevice = true;        // the machine shows a GPU device node
    bool accelerated = true;      // the renderer SDL opened says it is accelerated
    std::string glRenderer;       // OpenGL's renderer string of that renderer ("" when not OpenGL)
};
// True when the window should draw with SDL's software renderer after the accelerated one was
// opened with these facts (or, with !gpuDevice, before it is tried at all).
bool softwareRasterizer(const RendererFacts& facts);

struct WindowOptions {
    int width = 1136, height = 640;  // pixels
    // Software: the same pixels on every machine (tests).
    RendererChoice renderer = RendererChoice::Chosen;
    // Where GPU device nodes are looked for; tests point it elsewhere.
    std::vector<std::string> gpuDevicePaths = {"/dev/dri", "/dev/nvidia0"};
    // Puts on the screen only the frames someone looks at: those saved, those whose pixels are
    // watched, and those in which the window's input arrives. Every other frame is still walked
    // (its drawn rectangles, text runs and images are made as usual) but not blitted nor shown.
    // For tests only; VELMORA_SKIP_UNSEEN_FRAMES=1 in the environment turns it on as well.
    bool skipUnseenFrames = false;
    std::string title = "Velmora";
};

class SdlWindow {
public:
    // Null (logged) when no window can be opened, e.g. without a display.
    static std::shared_ptr<SdlWindow> open(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* sdlWindow() const { return m_window; }
    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    SdlRenderer& renderer() { return *m_draw; }
    uint32_t id() const { return m_id; }
    // The drawing area in pixels.
    Size pixelSize() const;
    // Window coordinates (what mouse events carry) to pixels.
    Vec2 toPixels(int x, int y) const;
    bool skipsUnseenFrames() const { return m_skipUnseen; }
    // SDL's name of the renderer that draws the window ("software", "opengl", ...).
    const std::string& rendererName() const { return m_rendererName; }
    void setSkipUnseenFrames(bool on) { m_skipUnseen = on; }

private:
    SdlWindow() = default;

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderer> m_draw;
    uint32_t m_id = 0;
    bool m_skipUnseen = false;
    std::string m_rendererName;
};

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(std::shared_ptr<SdlWindow> window);
    ~SdlBackend() override;

    bool pollEvents() override;
    void beginFrame() override;
    void draw(const DrawItem& item) override;
    void pushClip(const Rect& world) override;
    void popClip() override;
    void endFrame() override;
    void beginTarget(const TexturePtr& target, Color4B clear) override;
    void endTarget() override;
    void textInputStarted(EditBox& box) override;
    void textInputEnded(EditBox& box) override;
    bool isHeadless() const override { return false; }

    SdlWindow& window() { return *m_window; }
    // Saves the `frame`-th frame this backend shows from now on (1 = the next) as a PNG file.
    void captureFrame(uint64_t frame, std::string pngPath);
    bool captured() const { return m_captured; }
    // Frames this backend put on the screen (all of them unless the window skips unseen ones).
    uint64_t framesBlitted() const { return m_blitted; }
    // Called with the pixels of every frame shown (RGBA rows from the top) until cleared.
    using FrameWatcher = std::function<void(const std::vector<uint8_t>& rgba, int width, int height)>;
    void watchFrames(FrameWatcher w) { m_watcher = std::move(w); }
    // The edit box that gets the typed text, or null.
    EditBox* focusedEditBox() const;
    // What the last frame wrote on the node's picture without art: its name or initials, or the
    // number or star it stands for; "" when it wrote nothing there.
    std::string placeholderText(const Node& node) const;

private:
    void drawSprite(const DrawItem& item, Sprite& sprite);
    void drawScale9(const DrawItem& item);
    void drawLabel(const DrawItem& item);
    void drawBitmapLabel(const DrawItem& item);
    void drawParticles(const DrawItem& item);
    void drawPlaceholder(const DrawItem& item, const std::string& name, Size size);
    void handleKey(int key);
    void frameSizeChanged();
    void cancelTouch();
    bool saveFrame();

    std::shared_ptr<SdlWindow> m_window;
    std::weak_ptr<Node> m_focus;  // the edit box being typed into
    bool m_touchDown = false;     // a press of ours is in the dispatcher
    uint64_t m_shown = 0;  // frames shown by this backend
    uint64_t m_blitted = 0;
    bool m_input = false;  // the window's input arrived in this frame
    bool m_blit = true;    // this frame goes on the screen
    uint64_t m_captureFrame = 0;
    std::string m_capturePath;
    bool m_captured = false;
    FrameWatcher m_watcher;
    std::vector<Font::Run> m_runs;  // reused by drawLabel
    std::unordered_map<const Node*, std::string> m_captions;  // what this frame wrote on placeholders
};

// Opens the window, puts its backend and the desktop audio (started when first used) in the
// director and sets the frame size; null (logged) when no window opens. The caller keeps the
// window for as long as it runs.
std::shared_ptr<SdlWindow> installWindowBackend(const WindowOptions& options);
// After a director reset (client restart): the backend and the audio of the window still open,
// again. False when no window is open (a headless run).
bool reinstallWindowBackend();

}  // namespace engine
