#include "engine/sdl/SdlBackend.h"

#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Font.h"
#include "engine/Label.h"
#include "engine/Placeholder.h"
#include "engine/SdlLibraries.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlAudio.h"
#include "platform/Log.h"
#include "platform/StderrCapture.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace engine {

namespace {

constexpr const char* kTargetPrefix = "rendertexture:";
constexpr float kPlaceholderTextSize = 12;

std::weak_ptr<SdlWindow>& openWindow() {
    static std::weak_ptr<SdlWindow> w;
    return w;
}

SDL_Color sdlColor(Color3B c, uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

uint8_t mul(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The size a caption of `px` pixels is drawn at: the next of a few sizes a quarter octave apart,
// from which it is scaled down. A caption's size follows its node's scale on the screen, which
// animations change every frame, and each size drawn keeps a font open.
float captionFontSize(float px) {
    constexpr float kSmallest = 8, kStepsPerOctave = 4;
    if (!(px > kSmallest)) return kSmallest;
    const float steps = std::ceil(std::log2(px / kSmallest) * kStepsPerOctave - 1e-3f);
    return kSmallest * std::exp2(steps / kStepsPerOctave);
}

// A short text drawn as large as its box allows, centred on it: the character of a bitmap-font
// glyph drawn without its font, or the number or star a picture without art stands for.
void glyphCaption(SdlRenderer& r, const AffineTransform& world, uint8_t opacity, const std::string& ch, const Rect& box,
                  SDL_Color ink = {226, 230, 236, 255}) {
    const float sx = std::hypot(world.a, world.b), sy = std::hypot(world.c, world.d);
    if (ch.empty() || !(sx > 0 && sy > 0)) return;
    const float px = std::max(8.0f, box.size.height * sy * 0.8f), drawn = captionFontSize(px);
    const SdlRenderer::Image run = r.text(Font::nativeFont(Font::defaultFontFile(), drawn), ch);
    if (!run.texture || run.width <= 0 || run.height <= 0) return;
    // The text as large as it would be at `px`.
    const float rw = static_cast<float>(run.width) * px / drawn, rh = static_cast<float>(run.height) * px / drawn;
    const float fit = std::min({1.0f, box.size.width * sx / rw, box.size.height * sy / rh});
    const float tw = rw * fit / sx, th = rh * fit / sy;
    const float x0 = box.origin.x + (box.size.width - tw) / 2, y0 = box.origin.y + (box.size.height - th) / 2;
    const Vec2 corners[4] = {{x0, y0}, {x0 + tw, y0}, {x0, y0 + th}, {x0 + tw, y0 + th}};
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    r.quad(run.texture, BlendFunc::normal(), world, corners, uv, SDL_Color{ink.r, ink.g, ink.b, mul(ink.a, opacity)});
}

// The box of a label's or bitmap label's text in its own space; none for an empty one. With
// `readings`, also the box of a picture without art that reads as a word or number (a rank's name
// drawn as a picture stands on its button as its caption would).
std::optional<Rect> textBox(Node& n, bool readings = false) {
    if (readings && n.kind() == NodeKind::Sprite) {
        auto& sprite = static_cast<Sprite&>(n);
        if (!sprite.isPlaceholder() || !sprite.spriteFrame()) return std::nullopt;
        const AffineTransform w = n.nodeToWorldTransform();
        const Size s = n.contentSize();
        const PlaceholderStyle st = placeholderStyle(
            sprite.spriteFrame()->name, {s.width * std::hypot(w.a, w.b), s.height * std::hypot(w.c, w.d)}, false, sprite.reading());
        if (st.look == PlaceholderLook::Symbol && !st.caption.empty()) return Rect{{0, 0}, s};
        return std::nullopt;
    }
    if (n.kind() == NodeKind::Label) {
        auto& label = static_cast<Label&>(n);
        if (label.string().empty()) return std::nullopt;
        std::optional<Rect> out;
        for (const Label::Line& line : label.lines()) {
            if (line.text.empty()) continue;
            const Rect r{line.offset, {line.width, label.lineHeight()}};
            out = out ? out->unionWith(r) : r;
        }
        return out;
    }
    if (n.kind() == NodeKind::BitmapLabel && !static_cast<BitmapLabel&>(n).string().empty())
        return Rect{{0, 0}, n.contentSize()};
    return std::nullopt;
}

// Whether the widget has a text of its own on its picture: anything it holds (its caption), or a
// label beside it, in its group or in the group around that, lying on it (more than touching its
// edge), itself or held by a holder in its group; for a button, also a label centred just under or
// over it, the caption of an icon button. Such a picture shows no name of its own under that text.
// A number or word picture counts as a text over a picture of another look only (the star over
// its empty place keeps both). With `drawnOver`, only texts drawn after the picture count: a star
// growing in over the labels of the line below it is still drawn. `within` is where on the
// picture its own text would stand (its middle when not given): a name that only reaches into a
// tile's lower edge leaves the word in its middle to be read.
bool ownTextOver(Node& node, const AffineTransform& world, Size size, bool pressable, bool readings,
                 bool drawnOver = false, std::optional<Rect> within = std::nullopt) {
    if (!node.children().empty()) return true;
    const Rect centre = world.applyToRect({size.width / 8, size.height / 8, size.width * 3 / 4, size.height * 3 / 4});
    const Rect middle = within ? world.applyToRect(*within) : centre;
    // The strips under and over the button, each as tall as half of it and as wide as its middle.
    const Rect under = world.applyToRect({size.width / 8, -size.height / 2, size.width * 3 / 4, size.height / 2});
    const Rect over = world.applyToRect({size.width / 8, size.height, size.width * 3 / 4, size.height / 2});
    // A text beside the picture, or held by a holder beside it (a level's label in its node).
    const auto textOver = [&](auto& self, Node& n, int depth) -> bool {
        if (const std::optional<Rect> text = textBox(n, readings)) {
            const Rect drawn = n.nodeToWorldTransform().applyToRect(*text);
            if (drawn.intersects(middle)) return true;
            // A caption stands centred on the button it names.
            if (pressable && (drawn.intersects(under) || drawn.intersects(over)) &&
                std::fabs(drawn.midX() - centre.midX()) <= centre.size.width / 4)
                return true;
        }
        if (depth == 0) return false;
        for (const auto& c : n.children())
            if (c->isVisible() && self(self, *c, depth - 1)) return true;
        return false;
    };
    Node* level = node.parent();
    const Node* branch = &node;  // the child of `level` that holds the picture
    for (int up = 0; up < 2 && level; ++up, branch = level, level = level->parent()) {
        bool under = drawnOver;  // siblings before the picture's branch in draw order lie under it
        for (const auto& c : level->sortedChildren()) {
            if (c.get() == branch) under = false;
            if (c.get() != &node && !under && c->isVisible() && textOver(textOver, *c, 1 - up)) return true;
        }
    }
    return false;
}

// Texture pixel of a point of the frame, given in pixels from the top-left of the upright image.
// A rotated frame lies in its texture turned a quarter clockwise.
Vec2 texel(const SpriteFrame& f, float fx, float fy) {
    if (!f.rotated) return {f.rect.origin.x + fx, f.rect.origin.y + fy};
    return {f.rect.origin.x + (f.rect.size.height - fy), f.rect.origin.y + fx};
}

// Draws the part of the frame between columns fx0..fx1 and rows fyTop..fyBottom (frame pixels)
// into the node-space rectangle x0..x1, y0..y1 (y up).
void piece(SdlRenderer& r, const DrawItem& item, const SdlRenderer::Image& img, const SpriteFrame& f, float x0,
           float y0, float x1, float y1, float fx0, float fyTop, float fx1, float fyBottom, SDL_Color color) {
    if (img.width <= 0 || img.height <= 0) return;
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    auto uv = [&](float fx, float fy) {
        const Vec2 t = texel(f, fx, fy);
        return Vec2{t.x / static_cast<float>(img.width), t.y / static_cast<float>(img.height)};
    };
    const Vec2 uvs[4] = {uv(fx0, fyBottom), uv(fx1, fyBottom), uv(fx0, fyTop), uv(fx1, fyTop)};
    r.quad(img.texture, item.blend, item.world, corners, uvs, color);
}

bool isTarget(const TexturePtr& t) { return t && t->key.rfind(kTargetPrefix, 0) == 0; }

// A bar whose fill picture is missing fills the fraction it shows with a plain colour, tinted by
// the node's colour: light enough on a dark plate, dark enough under white text.
void plainBarFill(SdlRenderer& r, const DrawItem& item, const ProgressBar& bar, Size cs) {
    static constexpr Color3B kFill{52, 150, 84};
    const float w = cs.width * bar.percentage() / 100.0f;
    if (!(w > 0 && cs.height > 0)) return;
    const Color3B c{mul(kFill.r, item.color.r), mul(kFill.g, item.color.g), mul(kFill.b, item.color.b)};
    r.fillRect(BlendFunc::normal(), item.world, {0, 0, w, cs.height}, sdlColor(c, item.opacity));
}

// Drops the last UTF-8 character.
void popCharacter(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

// A filled box with rounded corners (bands of a circle's outline), its colour running from
// `bottom` at the lower edge to `top` at the upper one.
void roundedBox(SdlRenderer& r, BlendFunc blend, const AffineTransform& world, Rect box, float radius, Color3B top,
                Color3B bottom, uint8_t alpha) {
    if (box.size.width <= 0 || box.size.height <= 0) return;
    auto at = [&](float y) {
        const float t = std::clamp((y - box.minY()) / box.size.height, 0.0f, 1.0f);
        auto ch = [t](uint8_t b, uint8_t a) { return static_cast<uint8_t>(std::lround(b + (a - b) * t)); };
        return SDL_Color{ch(bottom.r, top.r), ch(bottom.g, top.g), ch(bottom.b, top.b), alpha};
    };
    static const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    auto band = [&](float y0, float y1, float inset) {
        if (y1 <= y0) return;
        const Vec2 corners[4] = {{box.minX() + inset, y0}, {box.maxX() - inset, y0}, {box.minX() + inset, y1},
                                 {box.maxX() - inset, y1}};
        const SDL_Color colors[4] = {at(y0), at(y0), at(y1), at(y1)};
        r.quad(nullptr, blend, world, corners, uv, colors);
    };
    radius = std::min({radius, box.size.width / 2, box.size.height / 2});
    if (radius < 1) return band(box.minY(), box.maxY(), 0);
    band(box.minY() + radius, box.maxY() - radius, 0);
    constexpr int kSteps = 4;
    for (int i = 0; i < kSteps; ++i) {
        const float a = radius * static_cast<float>(i) / kSteps, b = radius * static_cast<float>(i + 1) / kSteps;
        const float dy = radius - (a + b) / 2, inset = radius - std::sqrt(radius * radius - dy * dy);
        band(box.minY() + a, box.minY() + b, inset);
        band(box.maxY() - b, box.maxY() - a, inset);
    }
}

// A filled circle about `centre` (node space), one band per pixel row of its height on the screen.
void disc(SdlRenderer& r, const AffineTransform& world, Vec2 centre, float radius, float rowsOnScreen, SDL_Color colour) {
    if (!(radius > 0)) return;
    const int rows = std::clamp(static_cast<int>(std::ceil(rowsOnScreen)), 2, 64);
    static const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < rows; ++i) {
        const float y0 = -radius + 2 * radius * static_cast<float>(i) / static_cast<float>(rows);
        const float y1 = -radius + 2 * radius * static_cast<float>(i + 1) / static_cast<float>(rows);
        const float mid = (y0 + y1) / 2, half = std::sqrt(std::max(0.0f, radius * radius - mid * mid));
        const Vec2 corners[4] = {{centre.x - half, centre.y + y0}, {centre.x + half, centre.y + y0},
                                 {centre.x - half, centre.y + y1}, {centre.x + half, centre.y + y1}};
        r.quad(nullptr, BlendFunc::normal(), world, corners, uv, colour);
    }
}

}  // namespace

// --- the window -----------------------------------------------------------------------------------
std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
    if (text == "auto") return RendererChoice::Chosen;
    if (text == "software") return RendererChoice::Software;
    if (text == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

bool softwareRasterizer(const RendererFacts& facts) {
    if (!facts.gpuDevice || !facts.accelerated) return true;
    std::string gl = facts.glRenderer;
    std::transform(gl.begin(), gl.end(), gl.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* rasterizer : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
        if (gl.find(rasterizer) != std::string::npos) return true;
    return false;
}

namespace {

bool anyPath(const std::vector<std::string>& paths) {
    std::error_code ec;
    return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return std::filesystem::exists(p, ec); });
}

// OpenGL's name for what draws, when the renderer just made runs on an OpenGL context; "" else.
std::string glRendererString() {
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

}  // namespace

std::shared_ptr<SdlWindow> SdlWindow::open(const WindowOptions& o) {
    // The process's own handlers decide what a signal means.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Video stays up once started: shutting it down unloads the X libraries with memory they
    // still hold, and a restarted client opens its window again at once.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The drivers SDL tries and passes over print to stderr why (Wayland's client library:
        // "XDG_RUNTIME_DIR is invalid"); one line of ours tells what came of it.
        platform::StderrCapture probe;
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        probe.take();
        if (!started) {
            platform::Log::writef("SdlBackend: no display: {}", SDL_GetError());
            return nullptr;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string_view name = driver ? driver : "";
        if (name == "offscreen" || name == "dummy")
            platform::Log::writef("SdlBackend: no display: SDL's {} driver draws the window off screen; --headless "
                                  "runs without one",
                                  name);
    }
    std::shared_ptr<SdlWindow> w(new SdlWindow());
    const int width = std::clamp(o.width, 1, 16384), height = std::clamp(o.height, 1, 16384);
    // Shown once its renderer is settled: trying one may take a new window.
    auto create = [&] {
        w->m_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!w->m_window) platform::Log::writef("SdlBackend: cannot open a {}x{} window: {}", width, height, SDL_GetError());
        return w->m_window != nullptr;
    };
    if (!create()) return nullptr;
    const Uint32 target = SDL_RENDERER_TARGETTEXTURE;
    std::string why;
    bool software = o.renderer == RendererChoice::Software;
    // Without a GPU the accelerated renderer is OpenGL drawn by the CPU, which is not worth
    // loading to find that out.
    if (o.renderer == RendererChoice::Chosen && !anyPath(o.gpuDevicePaths)) {
        software = true;
        why = "no GPU device";
    }
    if (!software) w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_ACCELERATED | target);
    if (w->m_renderer && o.renderer == RendererChoice::Chosen) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(w->m_renderer, &info);
        const RendererFacts facts{true, (info.flags & SDL_RENDERER_ACCELERATED) != 0, glRendererString()};
        if (softwareRasterizer(facts)) {
            why = facts.glRenderer.empty() ? std::string("not accelerated") : "OpenGL is " + facts.glRenderer;
            SDL_DestroyRenderer(w->m_renderer);
            w->m_renderer = nullptr;
            // The OpenGL renderer made the window an OpenGL one: the software renderer gets a plain one.
            SDL_DestroyWindow(w->m_window);
            w->m_window = nullptr;
            if (!create()) return nullptr;
        }
    }
    if (!w->m_renderer) {
        // The software renderer draws into the window's own surface, which X then shows as it
        // is; SDL would otherwise upload it each frame through an OpenGL texture, on a machine
        // without a GPU a second software rasterizer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->m_renderer = SDL_CreateRenderer(w->m_window, -1, SDL_RENDERER_SOFTWARE | target);
    }
    if (!w->m_renderer) {
        platform::Log::writef("SdlBackend: no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w->m_renderer, &info);
    w->m_rendererName = info.name ? info.name : "?";
    platform::Log::writef("SdlBackend: {}x{} window, renderer {}{}", width, height, w->m_rendererName,
                          why.empty() ? std::string() : " (" + why + ")");
    w->m_draw = std::make_unique<SdlRenderer>(w->m_renderer);
    w->m_id = SDL_GetWindowID(w->m_window);
    const char* skip = std::getenv("VELMORA_SKIP_UNSEEN_FRAMES");
    w->m_skipUnseen = o.skipUnseenFrames || (skip && *skip && std::string_view(skip) != "0");
    SDL_SetWindowMinimumSize(w->m_window, 64, 64);
    SDL_ShowWindow(w->m_window);
    SDL_StopTextInput();  // only while an edit box is focused
    SdlLibraries::openText();
    return w;
}

SdlWindow::~SdlWindow() {
    m_draw.reset();  // its textures first, while the renderer exists
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

Size SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlWindow::toPixels(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    const Size px = pixelSize();
    const float kx = ww > 0 ? px.width / static_cast<float>(ww) : 1, ky = wh > 0 ? px.height / static_cast<float>(wh) : 1;
    return {static_cast<float>(x) * kx, static_cast<float>(y) * ky};
}

// --- the backend ----------------------------------------------------------------------------------
SdlBackend::SdlBackend(std::shared_ptr<SdlWindow> window) : m_window(std::move(window)) { frameSizeChanged(); }

SdlBackend::~SdlBackend() {
    if (!m_focus.expired()) SDL_StopTextInput();
}

void SdlBackend::frameSizeChanged() {
    const Size px = m_window->pixelSize();
    auto& director = Director::instance();
    if (px.width > 0 && px.height > 0 && !(px == director.frameSize())) director.setFrameSize(px);
}

EditBox* SdlBackend::focusedEditBox() const { return dynamic_cast<EditBox*>(m_focus.lock().get()); }

void SdlBackend::cancelTouch() {
    if (!m_touchDown) return;
    m_touchDown = false;
    Director::instance().touchDispatcher().cancelled();
}

bool SdlBackend::pollEvents() {
    auto& director = Director::instance();
    auto& touch = director.touchDispatcher();
    if (m_focus.expired() && SDL_IsTextInputActive()) SDL_StopTextInput();  // the box went away
    const uint32_t id = m_window->id();
    auto design = [&](int x, int y) { return director.screenToDesign(m_window->toPixels(x, y)); };

    m_input = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_TEXTINPUT:
            case SDL_KEYDOWN: m_input = true; break;
            default: break;
        }
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != id) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: return false;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: frameSizeChanged(); break;
                    case SDL_WINDOWEVENT_LEAVE:
                    case SDL_WINDOWEVENT_FOCUS_LOST: cancelTouch(); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN: {
                if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT || m_touchDown) break;
                const Vec2 p = design(e.button.x, e.button.y);
                // A tap elsewhere puts the keyboard away, as on a phone.
                std::shared_ptr<Node> focus = m_focus.lock();
                if (auto* box = dynamic_cast<EditBox*>(focus.get()); box && !box->hitTest(p)) box->endEditing();
                m_touchDown = true;
                touch.began(p);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.windowID == id && m_touchDown && (e.motion.state & SDL_BUTTON_LMASK))
                    touch.moved(design(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.windowID != id || e.button.button != SDL_BUTTON_LEFT || !m_touchDown) break;
                m_touchDown = false;
                touch.ended(design(e.button.x, e.button.y));
                break;
            case SDL_TEXTINPUT: {
                std::shared_ptr<Node> keep = m_focus.lock();
                if (auto* box = dynamic_cast<EditBox*>(keep.get())) box->typeText(box->text() + e.text.text);
                break;
            }
            case SDL_KEYDOWN: handleKey(e.key.keysym.sym); break;
            default: break;
        }
    }
    return true;
}

void SdlBackend::handleKey(int key) {
    std::shared_ptr<Node> keep = m_focus.lock();
    auto* box = dynamic_cast<EditBox*>(keep.get());
    switch (key) {
        case SDLK_BACKSPACE:
            if (box && !box->text().empty()) {
                std::string t = box->text();
                popCharacter(t);
                box->typeText(t);
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (box) box->pressReturn();
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            // The back key first puts the keyboard away, as on a phone.
            if (box)
                box->endEditing();
            else
                Director::instance().backKeyPressed();
            break;
        default: break;
    }
}

void SdlBackend::textInputStarted(EditBox& box) {
    m_focus = box.weak_from_this();
    const Rect r = box.nodeToWorldTransform().applyToRect({{0, 0}, box.contentSize()});
    const Vec2 tl = Director::instance().designToScreen({r.minX(), r.maxY()});
    const Vec2 br = Director::instance().designToScreen({r.maxX(), r.minY()});
    SDL_Rect where{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x),
                   static_cast<int>(br.y - tl.y)};
    SDL_SetTextInputRect(&where);  // where the input method shows its candidates
    SDL_StartTextInput();
}

void SdlBackend::textInputEnded(EditBox& box) {
    if (m_focus.lock().get() == &box) m_focus.reset();
    SDL_StopTextInput();
}

// --- drawing --------------------------------------------------------------------------------------
void SdlBackend::beginFrame() {
    frameSizeChanged();
    m_captions.clear();
    auto& d = Director::instance();
    const Vec2 origin = d.designToScreen({0, 0});
    m_blit = !m_window->skipsUnseenFrames() || m_watcher || m_input ||
             (m_captureFrame > 0 && m_shown + 1 == m_captureFrame);
    m_window->renderer().beginFrame({d.scaleX(), d.scaleY(), origin.x, origin.y}, m_blit);
}

void SdlBackend::pushClip(const Rect& world) { m_window->renderer().pushClip(world); }
void SdlBackend::popClip() { m_window->renderer().popClip(); }

void SdlBackend::beginTarget(const TexturePtr& target, Color4B clear) {
    if (target) m_window->renderer().beginTarget(*target, clear);
}
void SdlBackend::endTarget() { m_window->renderer().endTarget(); }

void SdlBackend::draw(const DrawItem& item) {
    SdlRenderer& r = m_window->renderer();
    if (r.clippedAway()) return;
    // A fully transparent node under a blend that weighs the source by its alpha adds nothing
    // (the touch layers that span the screen are such nodes): its pixels are not worth blending.
    using F = BlendFactor;
    if (item.opacity == 0 && (item.blend == BlendFunc::normal() || item.blend == BlendFunc{F::One, F::OneMinusSrcAlpha} ||
                              item.blend == BlendFunc::additive()))
        return;
    switch (item.kind) {
        case NodeKind::Sprite:
        case NodeKind::ProgressBar:
        case NodeKind::RenderTexture: drawSprite(item, static_cast<Sprite&>(*item.node)); break;
        case NodeKind::Scale9Sprite: drawScale9(item); break;
        case NodeKind::LayerColor:
            r.fillRect(item.blend, item.world, {{0, 0}, item.node->contentSize()}, sdlColor(item.color, item.opacity));
            break;
        case NodeKind::Label: drawLabel(item); break;
        case NodeKind::BitmapLabel: drawBitmapLabel(item); break;
        case NodeKind::Particles: drawParticles(item); break;
        default: break;  // skeletons draw through their bone sprites; plain nodes draw nothing
    }
    r.itemDone();
}

void SdlBackend::drawSprite(const DrawItem& item, Sprite& sprite) {
    const SpriteFramePtr& f = sprite.spriteFrame();
    if (!f) return;
    const Size cs = sprite.contentSize();
    if (!sprite.drawsSomething()) return;
    const bool bar = item.kind == NodeKind::ProgressBar;
    if (sprite.isPlaceholder()) {
        if (bar) return plainBarFill(m_window->renderer(), item, static_cast<ProgressBar&>(sprite), cs);
        return drawPlaceholder(item, f->name, cs);
    }
    const SdlRenderer::Image img = f->texture ? m_window->renderer().imageFor(*f->texture) : SdlRenderer::Image{};
    if (!img.texture) {
        if (bar && !isTarget(f->texture)) return plainBarFill(m_window->renderer(), item, static_cast<ProgressBar&>(sprite), cs);
        if (!isTarget(f->texture)) drawPlaceholder(item, f->name, cs);  // a render target not drawn yet shows nothing
        return;
    }
    Size orig = f->originalSize;
    if (orig.width <= 0 || orig.height <= 0) orig = f->rect.size;
    const float w = f->rect.size.width, h = f->rect.size.height;
    if (w <= 0 || h <= 0 || orig.width <= 0 || orig.height <= 0) return;
    // The trimmed image sits in the untrimmed box by its offset; a content size other than the
    // frame's stretches it.
    const float kx = cs.width / orig.width, ky = cs.height / orig.height;
    float x0 = ((orig.width - w) / 2 + f->offset.x) * kx, y0 = ((orig.height - h) / 2 + f->offset.y) * ky;
    float x1 = x0 + w * kx, y1 = y0 + h * ky;
    float fx0 = 0, fx1 = w, fyTop = 0, fyBottom = h;
    if (sprite.isFlippedX()) {
        std::tie(x0, x1) = std::pair(cs.width - x1, cs.width - x0);
        std::swap(fx0, fx1);
    }
    if (sprite.isFlippedY()) {
        std::tie(y0, y1) = std::pair(cs.height - y1, cs.height - y0);
        std::swap(fyTop, fyBottom);
    }
    if (item.kind == NodeKind::ProgressBar) {
        const float limit = cs.width * static_cast<ProgressBar&>(sprite).percentage() / 100.0f;
        if (limit <= x0) return;
        if (limit < x1) {
            fx1 = fx0 + (fx1 - fx0) * (limit - x0) / (x1 - x0);
            x1 = limit;
        }
    }
    piece(m_window->renderer(), item, img, *f, x0, y0, x1, y1, fx0, fyTop, fx1, fyBottom,
          sdlColor(item.color, item.opacity));
}

void SdlBackend::drawScale9(const DrawItem& item) {
    auto& s = static_cast<Scale9Sprite&>(*item.node);
    const SpriteFramePtr& f = s.spriteFrame();
    if (!f) return;
    const Size cs = s.contentSize();
    if (!s.drawsSomething()) return;
    if (s.isPlaceholder()) return drawPlaceholder(item, f->name, cs);
    const SdlRenderer::Image img = f->texture ? m_window->renderer().imageFor(*f->texture) : SdlRenderer::Image{};
    if (!img.texture) return drawPlaceholder(item, f->name, cs);
    const float w = f->rect.size.width, h = f->rect.size.height;
    if (w <= 0 || h <= 0 || cs.width <= 0 || cs.height <= 0) return;
    // Insets: the stretching middle in frame pixels, from the frame's top-left.
    const Rect in = s.insets();
    const float l = std::clamp(in.origin.x, 0.0f, w), t = std::clamp(in.origin.y, 0.0f, h);
    const float r = std::clamp(w - l - in.size.width, 0.0f, w - l), b = std::clamp(h - t - in.size.height, 0.0f, h - t);
    // Corners keep their size, shrunk together when the node is smaller than they are.
    const float kx = l + r > cs.width ? cs.width / (l + r) : 1, ky = t + b > cs.height ? cs.height / (t + b) : 1;
    const float nx[4] = {0, l * kx, cs.width - r * kx, cs.width}, ny[4] = {0, b * ky, cs.height - t * ky, cs.height};
    const float fx[4] = {0, l, w - r, w}, fy[4] = {0, t, h - b, h};  // fy from the top
    const SDL_Color c = sdlColor(item.color, item.opacity);
    for (int j = 0; j < 3; ++j)      // node rows from the bottom
        for (int i = 0; i < 3; ++i)  // columns from the left
            if (nx[i + 1] > nx[i] && ny[j + 1] > ny[j])
                piece(m_window->renderer(), item, img, *f, nx[i], ny[j], nx[i + 1], ny[j + 1], fx[i], fy[2 - j],
                      fx[i + 1], fy[3 - j], c);
}

void SdlBackend::drawLabel(const DrawItem& item) {
    auto& label = static_cast<Label&>(*item.node);
    // The very runs and fonts the label was measured with, so text lands where the layout put it.
    const float lh = label.lineHeight();
    SdlRenderer& r = m_window->renderer();
    const SDL_Color c = sdlColor(item.color, item.opacity);
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (const Label::Line& line : label.lines()) {
        if (line.text.empty()) continue;
        Font::runs(label.fontFile(), label.drawnFontSize(), line.text, m_runs);
        for (const Font::Run& piece : m_runs) {
            TTF_Font* font = Font::nativeFont(piece);
            if (!font) continue;
            const SdlRenderer::Image run = r.text(font, line.text.substr(piece.begin, piece.length));
            if (!run.texture) continue;
            // Every face on the first one's baseline; the line's top is that face's top.
            const float x0 = line.offset.x + piece.x, y1 = line.offset.y + lh + piece.rise;
            const float x1 = x0 + static_cast<float>(run.width), y0 = y1 - static_cast<float>(run.height);
            const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
            r.quad(run.texture, item.blend, item.world, corners, uv, c);
        }
    }
}

void SdlBackend::drawBitmapLabel(const DrawItem& item) {
    auto& label = static_cast<BitmapLabel&>(*item.node);
    SdlRenderer& r = m_window->renderer();
    const SDL_Color c = sdlColor(item.color, item.opacity);
    for (const BitmapLabel::Glyph& g : label.glyphs()) {
        if (!g.frame) continue;
        const SpriteFrame& f = *g.frame;
        const float w = f.rect.size.width, h = f.rect.size.height;
        const SdlRenderer::Image img =
            f.texture && !f.placeholder ? r.imageFor(*f.texture) : SdlRenderer::Image{};
        if (!img.texture) {
            const Color3B pc = placeholderColor(label.fntFile());
            r.fillRect(BlendFunc::normal(), item.world, {g.offset, {w, h}}, sdlColor(pc, item.opacity));
            glyphCaption(r, item.world, item.opacity, f.name.empty() ? f.name : f.name.substr(f.name.size() - 1), {g.offset, {w, h}});
            continue;
        }
        piece(r, item, img, f, g.offset.x, g.offset.y, g.offset.x + w, g.offset.y + h, 0, 0, w, h, c);
    }
}

void SdlBackend::drawParticles(const DrawItem& item) {
    auto& node = static_cast<ParticleNode&>(*item.node);
    if (node.particles().empty()) return;
    SdlRenderer& r = m_window->renderer();
    SdlRenderer::Image img;
    if (node.texture() && !node.texture()->placeholder) img = r.imageFor(*node.texture());
    if (!img.texture) img = r.dot();
    if (!img.texture) return;
    const AffineTransform space = node.particleWorldTransform();
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (const ParticleNode::Particle& p : node.particles()) {
        const float half = p.size / 2;
        if (!(half > 0)) continue;
        const Vec2 corners[4] = {{p.pos.x - half, p.pos.y - half},
                                 {p.pos.x + half, p.pos.y - half},
                                 {p.pos.x - half, p.pos.y + half},
                                 {p.pos.x + half, p.pos.y + half}};
        const SDL_Color c{mul(p.color.r, item.color.r), mul(p.color.g, item.color.g), mul(p.color.b, item.color.b),
                          mul(p.color.a, item.opacity)};
        r.quad(img.texture, item.blend, space, corners, uv, c);
    }
}

// A picture without art, at the node's size, in the look its name and kind ask for; its short
// caption only where nothing of the node's own lies on it.
void SdlBackend::drawPlaceholder(const DrawItem& item, const std::string& name, Size size) {
    if (!(size.width > 0 && size.height > 0)) return;
    // A light or tint effect only adds to what lies beneath: without its art it adds nothing.
    if (!(item.blend == BlendFunc::normal() || item.blend == BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha}))
        return;
    SdlRenderer& r = m_window->renderer();
    Node* node = item.node;
    const bool pressable = dynamic_cast<Button*>(node) != nullptr || dynamic_cast<CheckBox*>(node) != nullptr;
    // The look goes by the size on the screen: a small picture scaled up to fill the screen is a
    // background, and corners keep their radius whatever the scale.
    const float sx = std::hypot(item.world.a, item.world.b), sy = std::hypot(item.world.c, item.world.d);
    if (!(sx > 0 && sy > 0)) return;
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    PlaceholderStyle st = placeholderStyle(name, {size.width * sx, size.height * sy}, pressable,
                                           sprite ? sprite->reading() : std::string());
    const float k = std::min(sx, sy);
    st.radius /= k;
    auto tint = [&](Color3B c) { return Color3B{mul(c.r, item.color.r), mul(c.g, item.color.g), mul(c.b, item.color.b)}; };
    const BlendFunc blend = BlendFunc::normal();
    const Rect box{0, 0, size.width, size.height};
    if (st.look == PlaceholderLook::Symbol) {
        // A number or word gives way to the widget's own text; a star is the picture, whatever
        // name or count stands on it (an oil port's star under the port's name).
        if (node && !st.shape && ownTextOver(*node, item.world, size, pressable, false, true)) return;
        const Color3B ink = tint(st.ink);
        glyphCaption(r, item.world, item.opacity, st.caption, box, sdlColor(ink, 255));
        m_captions[node] = st.caption;
        return;
    }
    if (st.look == PlaceholderLook::Dot) {
        // The dot at the badge's size: a circle as wide as the box's shorter side, in its middle.
        const float radius = std::min(size.width, size.height) / 2, onScreen = 2 * radius * sy;
        const Vec2 centre{size.width / 2, size.height / 2};
        disc(r, item.world, centre, radius, onScreen, sdlColor(tint(st.border), item.opacity));
        disc(r, item.world, centre, std::max(0.0f, radius - std::min(1.5f / k, radius / 4)), onScreen,
             sdlColor(tint(st.fill), item.opacity));
        return;
    }
    if (st.look == PlaceholderLook::Background) {
        roundedBox(r, blend, item.world, box, 0, tint(st.fill), tint(st.fillBottom), item.opacity);
        return;
    }
    const float edge = std::min({1.5f / k, size.width / 4, size.height / 4});
    roundedBox(r, blend, item.world, box, st.radius, tint(st.border), tint(st.border), item.opacity);
    const Rect inner{edge, edge, size.width - 2 * edge, size.height - 2 * edge};
    roundedBox(r, blend, item.world, inner, std::max(0.0f, st.radius - edge), tint(st.fill), tint(st.fillBottom),
               item.opacity);

    if (st.caption.empty()) return;
    // A word the button says is its caption, at a caption's size (drawn from the caption steps, as
    // its scale may change every frame); a name is a small note.
    const float fontSize = st.reads ? std::clamp(size.height * sy * 0.4f, kPlaceholderTextSize, 20.0f)
                           : st.look == PlaceholderLook::Icon && size.height * sy >= 48 ? 16
                                                                                        : kPlaceholderTextSize;
    const float drawn = st.reads ? captionFontSize(fontSize) : fontSize;
    TTF_Font* font = Font::nativeFont(Font::defaultFontFile(), drawn);
    // The text at its own pixel size, shrunk only to fit: on one line, or a word of several words
    // on two where that reads larger ("Bronze" over "chest" on a small tile).
    std::vector<SdlRenderer::Image> lines{r.text(font, st.caption)};
    const auto fitOf = [&](const std::vector<SdlRenderer::Image>& runs) {
        float w = 0, h = 0;
        for (const SdlRenderer::Image& run : runs) {
            if (!run.texture || run.width <= 0 || run.height <= 0) return 0.0f;
            w = std::max(w, static_cast<float>(run.width) * fontSize / drawn);
            h += static_cast<float>(run.height) * fontSize / drawn;
        }
        return std::min({1.0f, (inner.size.width * sx - 4) / w, inner.size.height * sy / h});
    };
    float fit = fitOf(lines);
    if (const std::size_t space = st.caption.find_last_of(' ', st.caption.size() / 2 + 1);
        st.reads && fit < 1 && space != std::string::npos && space > 0) {
        std::vector<SdlRenderer::Image> two{r.text(font, st.caption.substr(0, space)), r.text(font, st.caption.substr(space + 1))};
        if (const float f = fitOf(two); f > fit) {
            lines = std::move(two);
            fit = f;
        }
    }
    if (fit < 0.4f) return;  // too small to read
    float th = 0, width = 0;
    for (const SdlRenderer::Image& run : lines) {
        th += static_cast<float>(run.height) * fontSize / drawn * fit / sy;
        width = std::max(width, static_cast<float>(run.width) * fontSize / drawn * fit / sx);
    }
    // The caption gives way to a text of the widget's own on the picture (for a button, also to
    // its caption under or over it); a thing's word only to one lying where the word stands, as
    // a reward's name reaching into its tile's lower edge leaves the word to be read.
    const bool thingWord = st.look == PlaceholderLook::Icon && st.reads;
    if (node && ownTextOver(*node, item.world, size, pressable, true, false,
                            thingWord ? std::optional<Rect>(Rect{(size.width - width) / 2, (size.height - th) / 2, width, th})
                                      : std::nullopt))
        return;
    float top = (size.height + th) / 2;
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (const SdlRenderer::Image& run : lines) {
        const float tw = static_cast<float>(run.width) * fontSize / drawn * fit / sx;
        const float lh = static_cast<float>(run.height) * fontSize / drawn * fit / sy;
        const float x0 = (size.width - tw) / 2, y0 = top - lh;
        const Vec2 corners[4] = {{x0, y0}, {x0 + tw, y0}, {x0, y0 + lh}, {x0 + tw, y0 + lh}};
        r.quad(run.texture, blend, item.world, corners, uv, sdlColor(tint(st.ink), item.opacity));
        top = y0;
    }
    m_captions[node] = st.caption;
}

std::string SdlBackend::placeholderText(const Node& node) const {
    const auto it = m_captions.find(&node);
    return it == m_captions.end() ? std::string() : it->second;
}

// --- showing and saving frames ----------------------------------------------------------------------
void SdlBackend::captureFrame(uint64_t frame, std::string pngPath) {
    m_captureFrame = frame;
    m_capturePath = std::move(pngPath);
    m_captured = false;
    m_shown = 0;
}

void SdlBackend::endFrame() {
    m_window->renderer().endFrame();
    ++m_shown;
    if (!m_blit) return;
    ++m_blitted;
    if (m_captureFrame > 0 && m_shown == m_captureFrame) m_captured = saveFrame();
    if (m_watcher) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (m_window->renderer().readPixels(rgba, w, h)) m_watcher(rgba, w, h);
    }
    SDL_RenderPresent(m_window->sdlRenderer());
}

bool SdlBackend::saveFrame() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!m_window->renderer().readPixels(rgba, w, h)) return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const SdlLibraries::Image* img = SdlLibraries::image();
    const bool ok = img && img->SavePNG(s, m_capturePath.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok)
        platform::Log::writef("SdlBackend: frame {} saved to {}", m_shown, m_capturePath);
    else
        platform::Log::writef("SdlBackend: cannot save the frame to {}: {}", m_capturePath,
                              img ? SDL_GetError() : "no image encoder");
    return ok;
}

// --- installing -----------------------------------------------------------------------------------
std::shared_ptr<SdlWindow> installWindowBackend(const WindowOptions& options) {
    auto window = SdlWindow::open(options);
    if (!window) return nullptr;
    openWindow() = window;
    Director::instance().setBackend(std::make_unique<SdlBackend>(window));
    installDesktopAudioOnFirstUse();
    return window;
}

bool reinstallWindowBackend() {
    auto window = openWindow().lock();
    if (!window) return false;
    Director::instance().setBackend(std::make_unique<SdlBackend>(window));
    installDesktopAudioOnFirstUse();
    return true;
}

}  // namespace engine
