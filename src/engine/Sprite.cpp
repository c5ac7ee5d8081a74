/*
 * Builds sprites from an image name, a frame or a texture; each way ends in setSpriteFrame, where
 * the node takes its size. frameFor turns a name into a frame through the frame cache or the
 * texture cache, and a bare texture is wrapped in a frame that covers it whole. Scale9Sprite turns
 * the size rule off and sets its own first size.
 */
#include "engine/Sprite.h"

#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<Sprite> Sprite::create() { return std::make_shared<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& image) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(frameFor(image));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithFrame(SpriteFramePtr frame) {
    auto s = std::make_shared<Sprite>();
    s->setSpriteFrame(std::move(frame));
    return s;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(TexturePtr texture) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

SpriteFramePtr Sprite::frameFor(const std::string& image) {
    // For "#hud.png" the frame cache is asked for "hud.png". A file path gets a new frame at each
    // call, over the texture the cache shares.
    if (!image.empty() && image[0] == '#') return SpriteFrameCache::instance().getOrPlaceholder(image.substr(1));
    auto tex = TextureCache::instance().addImage(image);
    auto f = std::make_shared<SpriteFrame>();
    f->name = image;
    f->texture = tex;
    f->rect = {0, 0, tex->size.width, tex->size.height};
    f->originalSize = tex->size;
    f->placeholder = tex->placeholder;
    return f;
}

void Sprite::setSpriteFrame(SpriteFramePtr frame) {
    m_frame = std::move(frame);
    // A null frame clears the picture but leaves the content size as it was.
    if (!m_sizeFollowsFrame || !m_frame) return;
    Size s = m_frame->originalSize;
    if (s.width <= 0 || s.height <= 0) s = m_frame->rect.size;
    setContentSize(s);
}

void Sprite::setSpriteFrame(const std::string& image) { setSpriteFrame(frameFor(image)); }

void Sprite::setTexture(TexturePtr texture) {
    if (!texture) {
        // A plain nullptr would fit the string overload as well and be ambiguous.
        setSpriteFrame(SpriteFramePtr{});
        return;
    }
    auto f = std::make_shared<SpriteFrame>();
    f->name = texture->key;
    f->rect = {0, 0, texture->size.width, texture->size.height};
    f->originalSize = texture->size;
    f->placeholder = texture->placeholder;
    // Moved last, since the lines above still read through the pointer.
    f->texture = std::move(texture);
    setSpriteFrame(std::move(f));
}

std::shared_ptr<Scale9Sprite> Scale9Sprite::create(const std::string& image, Rect capInsets) {
    auto s = std::make_shared<Scale9Sprite>();
    auto f = frameFor(image);
    s->setSpriteFrame(f);
    Size size = f->originalSize;
    if (size.width <= 0 || size.height <= 0) size = f->rect.size;
    // setSpriteFrame leaves a nine-slice's size alone, so the first size is given here; later
    // frame swaps keep the current one.
    s->setContentSize(size);
    s->setCapInsets(capInsets);
    return s;
}

Rect Scale9Sprite::insets() const {
    // Insets with a zero width or height count as empty. A 90x60 frame then gives {30, 20, 30,
    // 20}; no frame gives zeros.
    if (m_insets.size.width > 0 && m_insets.size.height > 0) return m_insets;
    Size s = spriteFrame() ? spriteFrame()->rect.size : Size{};
    return {s.width / 3, s.height / 3, s.width / 3, s.height / 3};
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B color, float width, float height) {
    auto l = std::make_shared<LayerColor>();
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    l->setContentSize({width, height});
    return l;
}

}  // namespace engine
