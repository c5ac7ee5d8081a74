#pragma once
// Image nodes: Sprite (a frame of an atlas or a whole image file), Scale9Sprite (a frame whose
// middle stretches to any size) and LayerColor (a filled rectangle).
//
// Image names: "#name.png" is a frame of a loaded atlas; anything else is an image file path.
// A missing frame or file gives the caches' placeholder, drawn as a labelled box.

#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"

#include <memory>
#include <string>

namespace engine {

class Sprite : public Node {
public:
    Sprite();  // anchor at the centre
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(const std::string& image);
    static std::shared_ptr<Sprite> createWithFrame(SpriteFramePtr frame);
    static std::shared_ptr<Sprite> createWithTexture(TexturePtr texture);

    NodeKind kind() const override { return NodeKind::Sprite; }

    // Swaps the image; the content size becomes the frame's original size.
    void setSpriteFrame(SpriteFramePtr frame);
    void setSpriteFrame(const std::string& image);
    void setTexture(TexturePtr texture);
    const SpriteFramePtr& spriteFrame() const { return m_frame; }
    TexturePtr texture() const { return m_frame ? m_frame->texture : nullptr; }
    bool isPlaceholder() const { return m_frame && (m_frame->placeholder || (m_frame->texture && m_frame->texture->placeholder)); }

    // An effect (weather, sparks, explosions) only adds to the scene: without its art it draws
    // nothing, rather than a placeholder over what lies beneath.
    void setEffect(bool on) { m_effect = on; }
    bool isEffect() const { return m_effect; }
    // Whether the backend draws it: an effect without its art is not drawn.
    bool drawsSomething() const { return !(m_effect && isPlaceholder()); }

    void setFlippedX(bool f) { m_flipX = f; }
    void setFlippedY(bool f) { m_flipY = f; }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    // The frame for an image name ("#frame.png" or a file path); never null.
    static SpriteFramePtr frameFor(const std::string& image);

    // What the picture says to the player where its name cannot tell: one arrow picture serves a
    // page's arrow and a rank's rise. Its placeholder reads this while it has no art.
    void setReading(std::string text) { m_reading = std::move(text); }
    const std::string& reading() const { return m_reading; }

protected:
    // Kinds whose size is not the frame's (nine-slice) keep their own.
    bool m_sizeFollowsFrame = true;

private:
    SpriteFramePtr m_frame;
    std::string m_reading;
    bool m_flipX = false, m_flipY = false;
    bool m_effect = false;
};

// A frame in nine parts: the corners keep their size, the edges and the middle stretch to the
// content size.
class Scale9Sprite : public Sprite {
public:
    Scale9Sprite() { m_sizeFollowsFrame = false; }
    // Insets in frame pixels: the rectangle of the stretching middle; empty means the middle
    // third on each axis.
    static std::shared_ptr<Scale9Sprite> create(const std::string& image, Rect capInsets = {});
    NodeKind kind() const override { return NodeKind::Scale9Sprite; }
    void setCapInsets(Rect r) { m_insets = r; }
    // The stretching middle, in frame pixels.
    Rect insets() const;
    void setPreferredSize(Size s) { setContentSize(s); }

private:
    Rect m_insets;
};

class LayerColor : public Node {
public:
    static std::shared_ptr<LayerColor> create(Color4B color, float width, float height);
    NodeKind kind() const override { return NodeKind::LayerColor; }
};

}  // namespace engine
