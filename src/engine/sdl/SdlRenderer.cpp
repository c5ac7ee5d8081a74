#include "engine/sdl/SdlRenderer.h"

#include "engine/Font.h"
#include "engine/SdlLibraries.h"
#include "platform/Log.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// What an engine texture carries for the renderer that made its image. The image belongs to that
// renderer: once the renderer is gone (its token expired) the image went with it.
struct NativeImage {
    std::weak_ptr<int> owner;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    bool target = false;

    NativeImage() = default;
    NativeImage(const NativeImage&) = delete;
    NativeImage& operator=(const NativeImage&) = delete;
    ~NativeImage() {
        if (texture && !owner.expired()) SDL_DestroyTexture(texture);
    }
};

constexpr const char* kTargetPrefix = "rendertexture:";
constexpr uint64_t kTextKeepFrames = 60;  // a text run not drawn for this long is dropped
constexpr size_t kTextCacheSoftLimit = 4096;

SDL_BlendFactor sdlFactor(BlendFactor f) {
    switch (f) {
        case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
        case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
        case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
        case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
        case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
        case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    }
    return SDL_BLENDFACTOR_ONE;
}

SDL_BlendMode customMode(BlendFunc b) {
    const SDL_BlendFactor s = sdlFactor(b.src), d = sdlFactor(b.dst);
    return SDL_ComposeCustomBlendMode(s, d, SDL_BLENDOPERATION_ADD, s, d, SDL_BLENDOPERATION_ADD);
}

// One factor of the blend equation for a colour channel (c) or the alpha channel (c < 0).
float factor(BlendFactor f, float s, float sa, float d, float da) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 1;
        case BlendFactor::SrcColor: return s;
        case BlendFactor::OneMinusSrcColor: return 1 - s;
        case BlendFactor::SrcAlpha: return sa;
        case BlendFactor::OneMinusSrcAlpha: return 1 - sa;
        case BlendFactor::DstColor: return d;
        case BlendFactor::DstAlpha: return da;
    }
    return 1;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

std::shared_ptr<NativeImage> nativeOf(const Texture& t) { return std::static_pointer_cast<NativeImage>(t.native); }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : m_renderer(renderer), m_token(std::make_shared<int>(0)) {
    m_white = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (m_white) {
        const Uint32 white = 0xFFFFFFFF;
        SDL_UpdateTexture(m_white, nullptr, &white, 4);
    }
    SDL_RendererInfo info{};
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (SDL_Window* window = SDL_RenderGetWindow(m_renderer)) m_windowFormat = SDL_GetWindowPixelFormat(window);
    // Software rendering knows only SDL's fixed blend modes; probe once.
    if (SDL_Texture* probe = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        m_customBlend = SDL_SetTextureBlendMode(probe, customMode(BlendFunc::dstColorOne())) == 0;
        SDL_DestroyTexture(probe);
    }
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, run] : m_texts)
        if (run.texture) SDL_DestroyTexture(run.texture);
    for (SDL_Texture* t : {m_dot.texture, m_white, m_scratch, m_upload, m_strip})
        if (t) SDL_DestroyTexture(t);
    m_token.reset();
}

// --- output ---------------------------------------------------------------------------------------
void SdlRenderer::beginFrame(const Mapping& m, bool shown) {
    m_shown = shown;
    m_batch.vertices.clear();
    m_batch.indices.clear();
    if (!m_targets.empty()) {
        SDL_SetRenderTarget(m_renderer, nullptr);
        m_targets.clear();
    }
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_mapping = m;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    if (m_shown) SDL_RenderClear(m_renderer);
}

void SdlRenderer::endFrame() {
    flush();
    ++m_frame;
    const bool over = m_texts.size() > kTextCacheSoftLimit;
    if (m_frame % 30 != 0 && !over) return;
    const uint64_t keep = over ? 1 : kTextKeepFrames;
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (it->second.lastUsed + keep < m_frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::outputSize(int& w, int& h) const {
    w = h = 0;
    if (SDL_Texture* t = SDL_GetRenderTarget(m_renderer))
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    else
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    flush();
    outputSize(width, height);
    if (width <= 0 || height <= 0) return false;
    rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        platform::Log::writef("SdlBackend: cannot read the frame's pixels: {}", SDL_GetError());
        return false;
    }
    return true;
}

// --- drawing --------------------------------------------------------------------------------------
Vec2 SdlRenderer::toPixels(const AffineTransform& world, Vec2 p) const {
    const Vec2 q = world.apply(p);
    return {m_mapping.sx * q.x + m_mapping.ox, m_mapping.oy - m_mapping.sy * q.y};
}

bool SdlRenderer::sdlMode(BlendFunc b, SDL_BlendMode& mode) const {
    using F = BlendFactor;
    if (b == BlendFunc::normal() || b == BlendFunc{F::One, F::OneMinusSrcAlpha}) {
        mode = SDL_BLENDMODE_BLEND;  // images here are not premultiplied: both read as plain alpha
    } else if (b == BlendFunc::additive() || b == BlendFunc{F::One, F::One}) {
        mode = SDL_BLENDMODE_ADD;
    } else if (b == BlendFunc{F::DstColor, F::Zero} || b == BlendFunc{F::Zero, F::SrcColor}) {
        mode = SDL_BLENDMODE_MOD;
    } else if (b == BlendFunc{F::One, F::Zero}) {
        mode = SDL_BLENDMODE_NONE;
    } else if (m_customBlend) {
        mode = customMode(b);
    } else {
        return false;
    }
    return true;
}

void SdlRenderer::quad(SDL_Texture* texture, BlendFunc blend, const AffineTransform& world, const Vec2 corners[4],
                       const Vec2 uv[4], SDL_Color color) {
    const SDL_Color colors[4] = {color, color, color, color};
    quad(texture, blend, world, corners, uv, colors);
}

void SdlRenderer::quad(SDL_Texture* texture, BlendFunc blend, const AffineTransform& world, const Vec2 corners[4],
                       const Vec2 uv[4], const SDL_Color colors[4]) {
    if (clippedAway()) return;
    if (!texture && m_software) {
        Vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = toPixels(world, corners[i]);
        if (fillSquare(blend, px, colors)) return;
    }
    if (!texture) {
        // Plain fills go through a white image: SDL's software renderer ignores the blend mode
        // of untextured rectangles.
        static const Vec2 whole[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        texture = m_white;
        uv = whole;
        if (!texture) return;
    }
    if (!m_batch.vertices.empty() && (m_batch.texture != texture || !(m_batch.blend == blend))) flush();
    if (m_batch.vertices.empty()) {
        SDL_BlendMode unused;
        m_batch.texture = texture;
        m_batch.blend = blend;
        m_batch.byHand = !sdlMode(blend, unused);
    }
    const int base = static_cast<int>(m_batch.vertices.size());
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = toPixels(world, corners[i]);
        m_batch.vertices.push_back({{p.x, p.y}, colors[i], {uv[i].x, uv[i].y}});
    }
    for (int k : {0, 1, 2, 2, 1, 3}) m_batch.indices.push_back(base + k);
}

// SDL's software renderer draws a textured quad as triangles, pixel by pixel through its slowest
// blender, unless the quad is an upright rectangle of one colour; a plain fill of one colour is
// fastest as a filled rectangle. So a fill square on the grid becomes filled rectangles: the
// pixels whose centres it covers (as the triangles would), a vertical gradient in bands of one
// colour each, that colour the one the triangles give the band's rows.
bool SdlRenderer::fillSquare(BlendFunc blend, const Vec2 p[4], const SDL_Color colors[4]) {
    // Corners: bottom-left, bottom-right, top-left, top-right (pixel y grows downwards).
    if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[2].x || p[1].x != p[3].x) return false;
    auto same = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    if (!same(colors[0], colors[1]) || !same(colors[2], colors[3])) return false;
    SDL_BlendMode mode;
    if (!sdlMode(blend, mode)) return false;
    // An opaque fill blended over what lies beneath is that fill: written as it is, it costs a
    // copy per pixel instead of a blend.
    if (mode == SDL_BLENDMODE_BLEND && colors[0].a == 255 && colors[2].a == 255) mode = SDL_BLENDMODE_NONE;
    flush();
    if (drawsNowhere()) return true;
    const float left = std::min(p[0].x, p[1].x), right = std::max(p[0].x, p[1].x);
    // Colours run from the lower edge (corners 0, 1) to the upper one (2, 3).
    const bool flipped = p[0].y < p[2].y;  // the node's lower edge shows at the top
    const float top = std::min(p[0].y, p[2].y), bottom = std::max(p[0].y, p[2].y);
    const int x0 = static_cast<int>(std::ceil(left - 0.5f)), x1 = static_cast<int>(std::ceil(right - 0.5f));
    const int y0 = static_cast<int>(std::ceil(top - 0.5f)), y1 = static_cast<int>(std::ceil(bottom - 0.5f));
    if (x1 <= x0 || y1 <= y0) return true;
    const SDL_Color lower = colors[0], upper = colors[2];
    auto rowColor = [&](int y) {
        if (same(lower, upper) || !(bottom > top)) return lower;
        // 0 at the upper edge, 1 at the lower one, at the row's centre.
        float t = std::clamp((static_cast<float>(y) + 0.5f - top) / (bottom - top), 0.0f, 1.0f);
        if (flipped) t = 1 - t;
        auto ch = [t](uint8_t u, uint8_t l) { return static_cast<uint8_t>(std::lround(u + (l - u) * t)); };
        return SDL_Color{ch(upper.r, lower.r), ch(upper.g, lower.g), ch(upper.b, lower.b), ch(upper.a, lower.a)};
    };
    SDL_SetRenderDrawBlendMode(m_renderer, mode);
    int from = y0;
    SDL_Color c = rowColor(y0);
    for (int y = y0 + 1; y <= y1; ++y) {
        const SDL_Color next = y < y1 ? rowColor(y) : SDL_Color{};
        if (y < y1 && same(next, c)) continue;
        const SDL_Rect r{x0, from, x1 - x0, y - from};
        if (mode != SDL_BLENDMODE_BLEND || !same(lower, upper) || !translucentStrips(r, c)) {
            SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(m_renderer, &r);
        }
        from = y;
        c = next;
    }
    return true;
}

// SDL's software renderer blends a filled rectangle pixel by pixel, but copies a picture without an
// alpha channel at one opacity onto a window of its pixel format two pixels at a time: a
// translucent fill of one colour over much of the window (a panel's backdrop, over all of it) is
// drawn as copies of a strip of that colour, band by band, at about half the cost. Render targets
// keep the fill, whose alpha channel the copy would not give the same.
bool SdlRenderer::translucentStrips(const SDL_Rect& area, SDL_Color color) {
    constexpr int kRows = 32, kLeast = 64 * 64;
    if (!m_software || m_windowFormat != SDL_PIXELFORMAT_RGB888 || !m_targets.empty() || color.a == 0 ||
        color.a == 255 || area.w * area.h < kLeast)
        return false;
    if (!m_strip || m_stripW < area.w) {
        if (m_strip) SDL_DestroyTexture(m_strip);
        m_strip = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, area.w, kRows);
        m_stripW = m_strip ? area.w : 0;
        m_stripColor = {};
        if (!m_strip) return false;
        SDL_SetTextureBlendMode(m_strip, SDL_BLENDMODE_BLEND);
    }
    if (m_stripColor.r != color.r || m_stripColor.g != color.g || m_stripColor.b != color.b || m_stripColor.a == 0) {
        // The strip's pixels are kept: a battle changes the fill's colour more than once a frame.
        const uint32_t pixel = uint32_t{color.r} << 16 | uint32_t{color.g} << 8 | color.b;
        m_stripPixels.assign(static_cast<size_t>(m_stripW) * kRows, pixel);
        if (SDL_UpdateTexture(m_strip, nullptr, m_stripPixels.data(), m_stripW * 4) != 0) return false;
        m_stripColor = {color.r, color.g, color.b, 255};
    }
    SDL_SetTextureAlphaMod(m_strip, color.a);
    for (int y = area.y; y < area.y + area.h; y += kRows) {
        const int h = std::min(kRows, area.y + area.h - y);
        const SDL_Rect from{0, 0, area.w, h}, to{area.x, y, area.w, h};
        SDL_RenderCopy(m_renderer, m_strip, &from, &to);
    }
    return true;
}

void SdlRenderer::fillRect(BlendFunc blend, const AffineTransform& world, const Rect& r, SDL_Color color) {
    const Vec2 corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
    const Vec2 uv[4] = {};
    quad(nullptr, blend, world, corners, uv, color);
}

void SdlRenderer::itemDone() {
    if (m_batch.byHand) flush();
}

void SdlRenderer::flush() {
    if (m_batch.vertices.empty()) return;
    if (drawsNowhere()) {
        // Nobody sees this frame: its geometry goes nowhere.
    } else if (m_batch.byHand) {
        composeByHand(m_batch);
    } else {
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        sdlMode(m_batch.blend, mode);
        if (m_batch.texture)
            SDL_SetTextureBlendMode(m_batch.texture, mode);
        else
            SDL_SetRenderDrawBlendMode(m_renderer, mode);
        SDL_RenderGeometry(m_renderer, m_batch.texture, m_batch.vertices.data(),
                           static_cast<int>(m_batch.vertices.size()), m_batch.indices.data(),
                           static_cast<int>(m_batch.indices.size()));
    }
    m_batch.vertices.clear();
    m_batch.indices.clear();
}

// The blend equation out = src * F(src) + dst * F(dst), done on the pixels under the geometry. The
// source is taken premultiplied by its alpha, as the client's art expects of these blends.
void SdlRenderer::composeByHand(const Batch& batch) {
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    if (ow <= 0 || oh <= 0) return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const SDL_Vertex& v : batch.vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    SDL_Rect area{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    area.w = static_cast<int>(std::ceil(x1)) - area.x;
    area.h = static_cast<int>(std::ceil(y1)) - area.y;
    if (!intersect(area, {0, 0, ow, oh}, area)) return;
    if (!m_clips.empty() && !intersect(area, m_clips.back(), area)) return;

    if (!m_scratch || m_scratchW < ow || m_scratchH < oh) {
        if (m_scratch) SDL_DestroyTexture(m_scratch);
        m_scratchW = std::max(ow, m_scratchW);
        m_scratchH = std::max(oh, m_scratchH);
        m_scratch = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_scratchW,
                                      m_scratchH);
        if (!m_scratch) return;
    }
    if (!m_upload || m_uploadW < area.w || m_uploadH < area.h) {
        if (m_upload) SDL_DestroyTexture(m_upload);
        m_uploadW = std::max(area.w, m_uploadW);
        m_uploadH = std::max(area.h, m_uploadH);
        m_upload = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, m_uploadW,
                                     m_uploadH);
        if (!m_upload) return;
    }

    const size_t n = static_cast<size_t>(area.w) * area.h * 4;
    std::vector<uint8_t> src(n), cover(n), dst(n);
    const int pitch = area.w * 4;
    SDL_Texture* output = SDL_GetRenderTarget(m_renderer);
    const int nv = static_cast<int>(batch.vertices.size()), ni = static_cast<int>(batch.indices.size());

    // The source alone, then where the geometry covers, on a cleared scratch image.
    SDL_SetRenderTarget(m_renderer, m_scratch);
    SDL_RenderSetClipRect(m_renderer, &area);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderFillRect(m_renderer, &area);
    if (batch.texture) SDL_SetTextureBlendMode(batch.texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(m_renderer, batch.texture, batch.vertices.data(), nv, batch.indices.data(), ni);
    SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, src.data(), pitch);
    SDL_RenderFillRect(m_renderer, &area);
    std::vector<SDL_Vertex> white = batch.vertices;
    for (SDL_Vertex& v : white) v.color = {255, 255, 255, 255};
    SDL_RenderGeometry(m_renderer, nullptr, white.data(), nv, batch.indices.data(), ni);
    SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, cover.data(), pitch);
    SDL_SetRenderTarget(m_renderer, output);
    applyClip();
    SDL_RenderReadPixels(m_renderer, &area, SDL_PIXELFORMAT_RGBA32, dst.data(), pitch);

    const BlendFunc b = batch.blend;
    for (size_t i = 0; i < n; i += 4) {
        if (cover[i + 3] == 0) continue;
        const float sa = src[i + 3] / 255.0f, da = dst[i + 3] / 255.0f;
        for (int c = 0; c < 3; ++c) {
            const float s = src[i + c] / 255.0f * sa, d = dst[i + c] / 255.0f;
            dst[i + c] = toByte(s * factor(b.src, s, sa, d, da) + d * factor(b.dst, s, sa, d, da));
        }
        dst[i + 3] = toByte(sa * factor(b.src, sa, sa, da, da) + da * factor(b.dst, sa, sa, da, da));
    }
    const SDL_Rect part{0, 0, area.w, area.h};
    SDL_UpdateTexture(m_upload, &part, dst.data(), pitch);
    SDL_SetTextureBlendMode(m_upload, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_renderer, m_upload, &part, &area);
}

// --- clips and targets ----------------------------------------------------------------------------
void SdlRenderer::applyClip() {
    if (m_clips.empty() || m_clips.back().w <= 0)
        SDL_RenderSetClipRect(m_renderer, nullptr);  // an empty clip draws nothing at all (see quad)
    else
        SDL_RenderSetClipRect(m_renderer, &m_clips.back());
}

void SdlRenderer::pushClip(const Rect& world) {
    flush();
    const float px0 = m_mapping.sx * world.minX() + m_mapping.ox, px1 = m_mapping.sx * world.maxX() + m_mapping.ox;
    const float py0 = m_mapping.oy - m_mapping.sy * world.maxY(), py1 = m_mapping.oy - m_mapping.sy * world.minY();
    SDL_Rect r{static_cast<int>(std::lround(std::min(px0, px1))), static_cast<int>(std::lround(std::min(py0, py1))), 0,
               0};
    r.w = static_cast<int>(std::lround(std::max(px0, px1))) - r.x;
    r.h = static_cast<int>(std::lround(std::max(py0, py1))) - r.y;
    if (r.w <= 0 || r.h <= 0 || (!m_clips.empty() && !intersect(r, m_clips.back(), r))) r = {0, 0, 0, 0};
    m_clips.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    flush();
    if (!m_clips.empty()) m_clips.pop_back();
    applyClip();
}

void SdlRenderer::beginTarget(Texture& target, Color4B clear) {
    flush();
    m_targets.push_back({SDL_GetRenderTarget(m_renderer), m_mapping, m_clips});
    auto img = nativeOf(target);
    if (!img || img->owner.lock() != m_token || !img->target) {
        img = std::make_shared<NativeImage>();
        img->owner = m_token;
        img->target = true;
        img->width = static_cast<int>(std::ceil(target.size.width));
        img->height = static_cast<int>(std::ceil(target.size.height));
        if (img->width > 0 && img->height > 0) {
            img->texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                             img->width, img->height);
            if (!img->texture)
                platform::Log::writef("SdlBackend: cannot make a {}x{} render target: {}", img->width, img->height,
                                      SDL_GetError());
            else
                SDL_SetTextureBlendMode(img->texture, SDL_BLENDMODE_BLEND);
        }
        target.native = img;
    }
    m_clips.clear();
    if (!img->texture || SDL_SetRenderTarget(m_renderer, img->texture) != 0) {
        // Nothing may land in the enclosing output instead: draws are dropped until endTarget.
        SDL_SetRenderTarget(m_renderer, nullptr);
        m_clips.push_back({0, 0, 0, 0});
        return;
    }
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_mapping = {1, 1, 0, static_cast<float>(img->height)};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
}

void SdlRenderer::endTarget() {
    flush();
    if (m_targets.empty()) return;
    TargetState st = std::move(m_targets.back());
    m_targets.pop_back();
    SDL_SetRenderTarget(m_renderer, st.previous);
    m_mapping = st.mapping;
    m_clips = std::move(st.clips);
    applyClip();
}

// --- resources ------------------------------------------------------------------------------------
// Images are kept as ARGB8888, the format the software renderer blends fastest (a PNG decodes
// to byte-order RGBA, which every draw would otherwise convert pixel by pixel).
SDL_Texture* SdlRenderer::loadImage(const std::string& file) {
    const SdlLibraries::Image* img = SdlLibraries::image();
    SDL_Surface* raw = img ? img->Load(file.c_str()) : nullptr;
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    return tex;
}

SdlRenderer::Image SdlRenderer::imageFor(Texture& t) {
    if (auto img = nativeOf(t); img && img->owner.lock() == m_token) return {img->texture, img->width, img->height};
    if (t.placeholder || t.key.rfind(kTargetPrefix, 0) == 0) return {};
    auto img = std::make_shared<NativeImage>();
    img->owner = m_token;
    img->texture = t.key.empty() ? nullptr : loadImage(t.key);
    if (img->texture) {
        SDL_QueryTexture(img->texture, nullptr, nullptr, &img->width, &img->height);
        SDL_SetTextureBlendMode(img->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(img->texture, SDL_ScaleModeLinear);
    } else {
        // Kept as a failed image, so the file is not tried again every frame.
        platform::Log::writef("SdlBackend: cannot make an image of '{}': {}", t.key, SDL_GetError());
    }
    t.native = img;
    return {img->texture, img->width, img->height};
}

SdlRenderer::Image SdlRenderer::text(TTF_Font* font, const std::string& utf8) {
    if (!font || utf8.empty()) return {};
    // Runs are kept by the font's address, which a font opened after one was closed may take: a
    // run of another size would be drawn for it.
    if (const std::uint64_t closed = Font::nativeFontsClosed(); closed != m_fontsClosed) {
        flush();
        for (auto& [key, run] : m_texts)
            if (run.texture) SDL_DestroyTexture(run.texture);
        m_texts.clear();
        m_fontsClosed = closed;
    }
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(font));
    key += '\n';
    key += utf8;
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TextRun run;
        ++m_textRenders;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
            run.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            run.width = s->w;
            run.height = s->h;
            SDL_FreeSurface(s);
            if (run.texture) {
                SDL_SetTextureBlendMode(run.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(run.texture, SDL_ScaleModeLinear);
            }
        }
        it = m_texts.emplace(std::move(key), run).first;
    }
    it->second.lastUsed = m_frame;
    return {it->second.texture, it->second.width, it->second.height};
}

SdlRenderer::Image SdlRenderer::dot() {
    if (m_dot.texture) return m_dot;
    constexpr int size = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float fall = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = toByte(fall * fall * 1.5f);
        }
    m_dot.texture = SDL_CreateTextureFromSurface(m_renderer, s);
    SDL_FreeSurface(s);
    if (m_dot.texture) {
        m_dot.width = m_dot.height = size;
        SDL_SetTextureScaleMode(m_dot.texture, SDL_ScaleModeLinear);
    }
    return m_dot;
}

}  // namespace engine
