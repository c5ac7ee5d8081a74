#pragma once
// Drawing primitives of the window backend over an SDL_Renderer: textured and plain quads given in
// node space with the node's world transform, batched by texture and blend; scissor clips in world
// space; render targets; the renderer's own textures for engine textures; cached text runs; and the
// blend functions SDL has no built-in mode for.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Texture.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlRenderer {
public:
    struct Image {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* sdl() const { return m_renderer; }

    // --- output ----------------------------------------------------------------------------
    // Design point (x, y) goes to pixel (sx * x + ox, oy - sy * y) of the current output.
    struct Mapping {
        float sx = 1, sy = 1, ox = 0, oy = 0;
    };
    // Starts a window frame: clears it, drops clips and targets left over. A frame not `shown`
    // puts nothing on the window (what it draws into render targets is drawn all the same).
    void beginFrame(const Mapping& m, bool shown = true);
    // Draws what is batched and ages the text cache; call before showing or reading the frame.
    void endFrame();
    // Pixels of the current output as RGBA bytes, row by row from the top.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // --- drawing ---------------------------------------------------------------------------
    // Corners in node space (bottom-left, bottom-right, top-left, top-right) and their texture
    // coordinates (0..1, from the top-left of the texture). A null texture fills with the colour
    // (the coordinates are then not read).
    void quad(SDL_Texture* texture, BlendFunc blend, const AffineTransform& world, const Vec2 corners[4],
              const Vec2 uv[4], SDL_Color color);
    // The same with a colour for each corner, in corner order (a gradient).
    void quad(SDL_Texture* texture, BlendFunc blend, const AffineTransform& world, const Vec2 corners[4],
              const Vec2 uv[4], const SDL_Color colors[4]);
    void fillRect(BlendFunc blend, const AffineTransform& world, const Rect& rect, SDL_Color color);
    // Ends one node's geometry (blends done by hand are applied per node).
    void itemDone();
    void flush();

    // --- clips and targets -----------------------------------------------------------------
    void pushClip(const Rect& world);
    void popClip();
    bool clippedAway() const { return !m_clips.empty() && m_clips.back().w <= 0; }
    void beginTarget(Texture& target, Color4B clear);
    void endTarget();

    // --- resources -------------------------------------------------------------------------
    // The renderer's image for an engine texture, made on first use; null texture when there is
    // none: a placeholder, a file the renderer cannot load, a render target not yet drawn.
    Image imageFor(Texture& t);
    // A line of text in white (tinted by the vertex colour), made once per font and text; null
    // texture for an empty or unrenderable text.
    Image text(TTF_Font* font, const std::string& utf8);
    // A soft round dot for particles without an image.
    Image dot();
    long textRenders() const { return m_textRenders; }
    size_t cachedTexts() const { return m_texts.size(); }
    // False on renderers that cannot blend with arbitrary factors (the software one): those
    // blends are then composed by hand.
    bool hasCustomBlend() const { return m_customBlend; }

private:
    struct Batch {
        SDL_Texture* texture = nullptr;
        BlendFunc blend;
        bool byHand = false;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    struct TextRun {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
    };
    struct TargetState {
        SDL_Texture* previous = nullptr;
        Mapping mapping;
        std::vector<SDL_Rect> clips;
    };

    // SDL's own mode for the blend; false when it has none and it must be composed by hand.
    bool sdlMode(BlendFunc b, SDL_BlendMode& mode) const;
    // A plain fill that lies square on the pixel grid, drawn as pixel rectangles (a vertical
    // gradient as one rectangle per colour step); false when it is not such a fill.
    bool fillSquare(BlendFunc blend, const Vec2 pixels[4], const SDL_Color colors[4]);
    // A translucent fill of one colour blended over the window as copies of a strip of that
    // colour; false when it is not drawn so (see the .cpp).
    bool translucentStrips(const SDL_Rect& area, SDL_Color color);
    // A window frame nobody sees, outside any render target: what is drawn now goes nowhere.
    bool drawsNowhere() const { return !m_shown && m_targets.empty(); }
    void composeByHand(const Batch& batch);
    SDL_Texture* loadImage(const std::string& file);
    void applyClip();
    void outputSize(int& w, int& h) const;
    Vec2 toPixels(const AffineTransform& world, Vec2 p) const;

    SDL_Renderer* m_renderer;
    std::shared_ptr<int> m_token;  // engine textures know their image is ours while this lives
    Mapping m_mapping;
    std::vector<SDL_Rect> m_clips;  // w <= 0: everything clipped away
    std::vector<TargetState> m_targets;
    Batch m_batch;
    bool m_customBlend = false;
    bool m_shown = true;  // the window frame under way is drawn
    // SDL's software renderer: its triangles cost far more than its rectangles.
    bool m_software = false;

    std::unordered_map<std::string, TextRun> m_texts;
    uint64_t m_fontsClosed = 0;  // Font::nativeFontsClosed() when m_texts was last valid
    uint64_t m_frame = 0;
    long m_textRenders = 0;
    Image m_dot;
    SDL_Texture* m_white = nullptr;  // 1x1, for plain fills
    SDL_Texture* m_scratch = nullptr;  // output-sized target for blends composed by hand
    int m_scratchW = 0, m_scratchH = 0;
    SDL_Texture* m_upload = nullptr;  // streaming texture for their result
    int m_uploadW = 0, m_uploadH = 0;
    uint32_t m_windowFormat = 0;     // the pixel format of the window drawn to
    SDL_Texture* m_strip = nullptr;  // rows of one colour, for translucent fills
    int m_stripW = 0;
    SDL_Color m_stripColor{};
    std::vector<uint32_t> m_stripPixels;  // its rows, kept for the next colour
};

}  // namespace engine
