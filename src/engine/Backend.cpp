/*
 * Works out the design-space box that drawing one item covers, or nothing when the item leaves no
 * mark. Each kind supplies boxes in node space (content size, cropped bar, text line or glyph),
 * and worldBox carries them through the item's world transform. Director::visit cuts the result to
 * the clip and stores it on the node for drawnRect().
 */
#include "engine/Backend.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace engine {

namespace {

std::optional<Rect> worldBox(const DrawItem& item, const Rect& local) {
    // The negated test refuses a NaN size along with zero and negative ones.
    if (!(local.size.width > 0 && local.size.height > 0)) return std::nullopt;
    return item.world.applyToRect(local);
}

std::optional<Rect> spriteArea(const DrawItem& item) {
    auto& s = static_cast<Sprite&>(*item.node);
    if (!s.spriteFrame() || !s.drawsSomething()) return std::nullopt;
    // A light or tint effect without its art adds nothing to what lies beneath.
    const bool plainBlend = item.blend == BlendFunc::normal() || item.blend == BlendFunc{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
    if (s.isPlaceholder() && !plainBlend) return std::nullopt;
    Size cs = s.contentSize();
    // Only the filled part counts: a bar 200 wide at 25 percent covers 50, and at 0 percent
    // worldBox returns none.
    if (item.kind == NodeKind::ProgressBar) cs.width *= static_cast<ProgressBar&>(s).percentage() / 100.0f;
    return worldBox(item, {{0, 0}, cs});
}

}  // namespace

std::optional<Rect> Backend::drawnArea(const DrawItem& item) const {
    if (!item.node || item.opacity == 0) return std::nullopt;
    switch (item.kind) {
        case NodeKind::Sprite:
        case NodeKind::Scale9Sprite:
        case NodeKind::ProgressBar:
        case NodeKind::RenderTexture: return spriteArea(item);
        case NodeKind::LayerColor: return worldBox(item, {{0, 0}, item.node->contentSize()});
        case NodeKind::Label: {
            auto& label = static_cast<Label&>(*item.node);
            const float lh = label.lineHeight();  // of the size it is drawn at (a caption may shrink)
            std::optional<Rect> out;
            for (const Label::Line& line : label.lines()) {
                // Blank lines are left out so that they cannot stretch the joined box.
                if (line.text.empty() || !(line.width > 0)) continue;
                const auto r = worldBox(item, {line.offset, {line.width, lh}});
                if (r) out = out ? out->unionWith(*r) : *r;
            }
            return out;
        }
        case NodeKind::BitmapLabel: {
            std::optional<Rect> out;
            for (const BitmapLabel::Glyph& g : static_cast<BitmapLabel&>(*item.node).glyphs()) {
                // The frame gives the glyph its size, so a glyph without one adds nothing.
                if (!g.frame) continue;
                const auto r = worldBox(item, {g.offset, g.frame->rect.size});
                if (r) out = out ? out->unionWith(*r) : *r;
            }
            return out;
        }
        default: return std::nullopt;  // plain nodes, clips, skeletons (their bones are sprites), effects
    }
}

}  // namespace engine
