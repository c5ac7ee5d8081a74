#pragma once
// What the director needs of a backend: events in, pixels out. The headless backend draws
// nothing and counts what it is given; the window backend draws with SDL2.
//
// Drawing: each frame the director calls beginFrame(), then draw() once for every visible node
// of the running scene in draw order (back to front), with pushClip()/popClip() around the
// children of clipping nodes, then endFrame(). A DrawItem carries what every kind shares; the
// kind-specific data is read from the node itself (cast by `kind`):
//   Sprite, ProgressBar, RenderTexture -> Sprite: spriteFrame() (texture + rect, rotated,
//       placeholder), flipX()/flipY(); ProgressBar::percentage() crops horizontally from the left.
//   Scale9Sprite -> spriteFrame(), insets(), contentSize() (the stretched size).
//   LayerColor   -> contentSize(), colour and opacity of the item.
//   Label        -> lines() (text and offset of each line), fontFile(), fontSize(),
//                   alignment(), dimensions(); colour of the item.
//   BitmapLabel  -> glyphs() (frame of each glyph and its offset).
//   Particles    -> particles() and particleWorldTransform().
//   Skeleton     -> draws nothing itself; its bones are child sprites.
// Clip rectangles are in world (design) space, already intersected with the enclosing clip.
// Render targets: between beginTarget() and endTarget() the draws go into that texture, whose
// origin is the world origin of the nodes drawn; the texture is the right way up.
//
// Input: pollEvents() turns the window's events into touches on
// Director::instance().touchDispatcher(), converting pixels with Director::screenToDesign().

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Texture.h"

#include <array>
#include <cstdint>
#include <optional>

namespace engine {

class EditBox;

struct DrawItem {
    Node* node = nullptr;
    NodeKind kind = NodeKind::Node;
    AffineTransform world;  // node space (origin at its bottom-left corner) to design space
    uint8_t opacity = 255;  // displayed, cascades applied
    Color3B color;          // displayed, cascades applied
    BlendFunc blend;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Collects input for this frame; false when the user asked to quit.
    virtual bool pollEvents() = 0;
    virtual void beginFrame() {}
    virtual void draw(const DrawItem&) {}
    virtual void pushClip(const Rect& /*world*/) {}
    virtual void popClip() {}
    // Shows the frame.
    virtual void endFrame() {}
    virtual void beginTarget(const TexturePtr& /*target*/, Color4B /*clear*/) {}
    virtual void endTarget() {}
    // An edit box took or gave up the keyboard.
    virtual void textInputStarted(EditBox&) {}
    virtual void textInputEnded(EditBox&) {}
    virtual bool isHeadless() const = 0;
    // The design-space box that draw() covers for the item, before clips; none when it puts
    // nothing on the screen. The headless backend answers as the window would draw.
    virtual std::optional<Rect> drawnArea(const DrawItem& item) const;
};

class HeadlessBackend final : public Backend {
public:
    bool pollEvents() override { return true; }
    void beginFrame() override {
        m_items = 0;
        m_clips = 0;
        m_byKind.fill(0);
    }
    void draw(const DrawItem& item) override {
        ++m_items;
        ++m_byKind[static_cast<size_t>(item.kind)];
    }
    void pushClip(const Rect&) override { ++m_clips; }
    void endFrame() override { ++m_frames; }
    void beginTarget(const TexturePtr&, Color4B) override { ++m_targets; }
    bool isHeadless() const override { return true; }

    long framesDrawn() const { return m_frames; }
    // Of the last frame drawn.
    long itemsDrawn() const { return m_items; }
    long itemsDrawn(NodeKind k) const { return m_byKind[static_cast<size_t>(k)]; }
    long clipsPushed() const { return m_clips; }
    long targetsRendered() const { return m_targets; }

private:
    long m_frames = 0;
    long m_items = 0;
    long m_clips = 0;
    long m_targets = 0;
    std::array<long, static_cast<size_t>(NodeKind::Count)> m_byKind{};
};

}  // namespace engine
