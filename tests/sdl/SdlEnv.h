#pragma once
// Fixture of the window backend's tests: a private X server for the suite, a window with SDL's
// software renderer (stable pixels) at the client's default size, the design area by the screen
// rule, and helpers to read back frames and to post window events.

#include "engine/Director.h"
#include "engine/sdl/SdlBackend.h"
#include "support/TapCheck.h"
#include "support/TestEnv.h"
#include "support/Xvfb.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace sdltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline bool near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A saved frame read back from its PNG file.
class Picture {
public:
    bool load(const std::string& file) {
        SDL_Surface* raw = IMG_Load(file.c_str());
        if (!raw) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return false;
        m_w = s->w;
        m_h = s->h;
        m_px.assign(static_cast<size_t>(m_w) * m_h * 4, 0);
        for (int y = 0; y < m_h; ++y)
            std::memcpy(&m_px[static_cast<size_t>(y) * m_w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                        static_cast<size_t>(m_w) * 4);
        SDL_FreeSurface(s);
        return true;
    }
    int width() const { return m_w; }
    int height() const { return m_h; }
    // The pixel showing a design point.
    Rgb at(engine::Vec2 design) const {
        const engine::Vec2 p = engine::Director::instance().designToScreen(design);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= m_w || y >= m_h) return {-1, -1, -1};
        const uint8_t* q = &m_px[(static_cast<size_t>(y) * m_w + x) * 4];
        return {q[0], q[1], q[2]};
    }

private:
    int m_w = 0, m_h = 0;
    std::vector<uint8_t> m_px;
};

// One private X server for the whole test program, stopped at exit: the window system, once
// started in a process, keeps its connection to it. Empty, or why there is no display.
inline const std::string& displayProblem() {
    static testsupport::Xvfb server;
    static const std::string why = [] {
        // No desktop session behind the private server: keeps SDL from looking for one.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Windows put on the screen only the frames a test saves, watches or sends input to
        // (VELMORA_SKIP_UNSEEN_FRAMES=0 shows every frame, to watch a test run); the programs the
        // tests start inherit it.
        ::setenv("VELMORA_SKIP_UNSEEN_FRAMES", "1", 0);
        std::string reason;
        if (!server.start(&reason) && reason.empty()) reason = "no X server";
        return reason;
    }();
    return why;
}

// Of a coarse grid of samples over a window of that size, those that show the clear colour. A
// sample counts only where the clear colour fills its 5-point neighbourhood, so that a glyph's
// dark outline under a sample point does not read as an undrawn area.
inline int clearedSamples(const Picture& p, float width, float height) {
    const auto cleared = [&p](float x, float y) { return near(p.at({x, y}), Rgb{0, 0, 0}, 2); };
    int n = 0;
    for (float x = 40; x < width; x += 110)
        for (float y = 40; y < height; y += 110)
            n += cleared(x, y) && cleared(x - 3, y) && cleared(x + 3, y) && cleared(x, y - 3) && cleared(x, y + 3);
    return n;
}

// The share of a bar's width that the last frame filled with the plain colour of a bar drawn
// without its picture, read along the bar's middle row.
inline double plainFillShare(const Picture& pic, engine::Node& bar) {
    static constexpr Rgb kFill{52, 150, 84};
    const engine::Size s = bar.contentSize();
    const engine::Rect box = bar.nodeToWorldTransform().applyToRect({0, 0, s.width, s.height});
    int filled = 0;
    for (int x = 0; x < static_cast<int>(box.size.width); ++x)
        filled += near(pic.at({box.minX() + static_cast<float>(x) + 0.5f, box.midY()}), kFill, 12);
    return static_cast<double>(filled) / box.size.width;
}

// A folder for the frames a test saves, removed at the end unless VELMORA_KEEP_SHOTS is set.
class ShotDir {
public:
    ShotDir() = default;
    ShotDir(const ShotDir&) = delete;
    ShotDir& operator=(const ShotDir&) = delete;
    ~ShotDir() {
        if (!m_dir.empty() && std::getenv("VELMORA_KEEP_SHOTS") == nullptr) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
    }
    // Makes the folder; false when it cannot.
    bool make(const char* prefix) {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        if (!::mkdtemp(pattern.data())) return false;
        m_dir = pattern;
        return true;
    }
    const std::string& path() const { return m_dir; }

private:
    std::string m_dir;
};

// Saves the next frame drawn by `advance` as `file` and reads it back.
inline Picture captureFrame(const std::string& file, const std::function<void()>& advance) {
    auto& backend = dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend());
    backend.captureFrame(1, file);
    advance();
    Picture p;
    EXPECT_TRUE(backend.captured());
    EXPECT_TRUE(p.load(file)) << IMG_GetError();
    return p;
}

// Posts a left-button press or release at a design point to the window.
inline void postMouseButton(Uint32 windowId, Uint32 type, engine::Vec2 design) {
    const engine::Vec2 p = engine::Director::instance().designToScreen(design);
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(p.x);
    e.button.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

// A move of the mouse with its left button held, to a design point.
inline void postMouseMotion(Uint32 windowId, engine::Vec2 design) {
    const engine::Vec2 p = engine::Director::instance().designToScreen(design);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<int>(p.x);
    e.motion.y = static_cast<int>(p.y);
    SDL_PushEvent(&e);
}

// Text the window's input method hands to the focused box.
inline void postTextInput(Uint32 windowId, const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    SDL_PushEvent(&e);
}

// A key pressed on the window's keyboard.
inline void postKeyDown(Uint32 windowId, SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

// Where the player clicks a widget: the centre of what the renderer drew for it in the last frame
// (its picture or placeholder, or what its children drew), in design points; nothing when the last
// frame drew nothing of it. Unlike the headless taps, no measuring walk: what is on the screen.
inline std::optional<engine::Vec2> drawnClickPoint(engine::Node* widget) { return testsupport::clickPoint(widget); }

class SdlEnv : public testsupport::TestEnv {
protected:
    void SetUp() override {
        TestEnv::SetUp();
        const std::string& why = displayProblem();
        if (!why.empty()) VELMORA_NO_DISPLAY(why);
        engine::WindowOptions o;
        o.renderer = engine::RendererChoice::Software;
        m_window = engine::installWindowBackend(o);
        ASSERT_TRUE(m_window) << "no window on " << std::getenv("DISPLAY");
        auto& d = engine::Director::instance();
        const engine::ScreenRule rule = engine::Director::screenRule(d.frameSize().width, d.frameSize().height);
        d.setDesignResolution(rule.design.width, rule.design.height, engine::ResolutionPolicy::NoBorder);
        char dir[] = "/tmp/velmora-sdl-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        m_dir = dir;
    }

    void TearDown() override {
        engine::Director::instance().reset();  // drops the backend before its window
        m_window.reset();
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(m_dir, ec);
        }
        TestEnv::TearDown();
    }

    engine::SdlBackend& backend() { return dynamic_cast<engine::SdlBackend&>(engine::Director::instance().backend()); }
    const std::string& dir() const { return m_dir; }

    // Draws one frame and reads it back from the PNG the backend saved.
    Picture shot() {
        return captureFrame(m_dir + "/frame.png", [this] { frames(1); });
    }

    // Window coordinates of a design point.
    SDL_Point windowPoint(engine::Vec2 design) {
        const engine::Vec2 p = engine::Director::instance().designToScreen(design);
        return {static_cast<int>(p.x), static_cast<int>(p.y)};
    }

    void postMouseButton(Uint32 type, engine::Vec2 design) { sdltest::postMouseButton(m_window->id(), type, design); }
    void postMotion(engine::Vec2 design) { sdltest::postMouseMotion(m_window->id(), design); }
    void postWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = m_window->id();
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    void postText(const char* utf8) { postTextInput(m_window->id(), utf8); }
    void postKey(SDL_Keycode key) { postKeyDown(m_window->id(), key); }
    void click(engine::Vec2 design) {
        postMouseButton(SDL_MOUSEBUTTONDOWN, design);
        postMouseButton(SDL_MOUSEBUTTONUP, design);
    }
    // A click on what the last frame drew for the widget (see drawnClickPoint).
    void click(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const std::optional<engine::Vec2> at = drawnClickPoint(widget);
        ASSERT_TRUE(at.has_value()) << "the last frame drew nothing for " << widget->name();
        click(*at);
    }

    std::shared_ptr<engine::SdlWindow> m_window;

private:
    std::string m_dir;
};

// Writes a small atlas: a 64x64 PNG and its frame list, "atlas.plist" in `dir`.
//   red.png    32x32 red
//   arrow.png  16x32 upright, stored turned a quarter clockwise: top half yellow, bottom half cyan
//   duo.png    32x16, left half green, right half blue
//   nine.png   30x30: 10-pixel red corners, green edges, blue middle
//   grey.png   16x16 of (192, 192, 192)
inline bool writeAtlas(const std::string& dir) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    auto fill = [s](int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rect{x, y, w, h};
        SDL_FillRect(s, &rect, SDL_MapRGBA(s->format, r, g, b, 255));
    };
    fill(0, 0, 32, 32, 255, 0, 0);
    fill(32, 0, 16, 16, 0, 255, 255);   // the upright image's bottom half lies on the left
    fill(48, 0, 16, 16, 255, 255, 0);   // its top half on the right
    fill(0, 32, 16, 16, 0, 255, 0);
    fill(16, 32, 16, 16, 0, 0, 255);
    fill(32, 16, 30, 30, 0, 255, 0);
    for (int cx : {32, 52})
        for (int cy : {16, 36}) fill(cx, cy, 10, 10, 255, 0, 0);
    fill(42, 26, 10, 10, 0, 0, 255);
    fill(0, 48, 16, 16, 192, 192, 192);
    const bool saved = IMG_SavePNG(s, (dir + "/atlas.png").c_str()) == 0;
    SDL_FreeSurface(s);
    if (!saved) return false;

    auto frame = [](const char* name, const char* rect, bool rotated, const char* source) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>{0,0}</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>\n";
    };
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>\n";
    xml += frame("red.png", "{{0,0},{32,32}}", false, "{32,32}");
    xml += frame("arrow.png", "{{32,0},{16,32}}", true, "{16,32}");
    xml += frame("duo.png", "{{0,32},{32,16}}", false, "{32,16}");
    xml += frame("nine.png", "{{32,16},{30,30}}", false, "{30,30}");
    xml += frame("grey.png", "{{0,48},{16,16}}", false, "{16,16}");
    xml += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>atlas.png</string></dict></dict></plist>\n";
    FILE* f = std::fopen((dir + "/atlas.plist").c_str(), "w");
    if (!f) return false;
    const bool ok = std::fwrite(xml.data(), 1, xml.size(), f) == xml.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace sdltest
