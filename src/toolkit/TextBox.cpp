#include "toolkit/TextBox.h"

#include "toolkit/BasePanel.h"

#include <algorithm>
#include <cmath>

namespace TextBox {

namespace {

// The clip a kept label stands in. It remembers how the label aligned its text before it was
// kept, which it keeps again whenever the text fits its box; it passes the holder's fades and
// tints on to the label, as the holder would.
class Clip : public engine::ClippingNode {
public:
    explicit Clip(engine::VerticalAlign fits) : m_fits(fits) {
        setName(kClipName);
        setCascadeOpacityEnabled(true);
        setCascadeColorEnabled(true);
    }
    engine::VerticalAlign fits() const { return m_fits; }

private:
    engine::VerticalAlign m_fits;
};

}  // namespace

void keep(engine::Label* label) {
    if (!label || !label->parent()) return;
    auto* clip = dynamic_cast<Clip*>(label->parent());
    if (!clip) {
        engine::Node* holder = label->parent();
        auto made = std::make_shared<Clip>(label->verticalAlignment());
        holder->addChild(made, label->localZOrder());
        made->addChild(label->shared_from_this(), label->localZOrder());
        clip = made.get();
    }
    // The clip stands at the holder's origin, so the label's box in the clip is its box in the
    // holder, wherever the label is moved.
    const bool overflows = label->textHeight() > label->dimensions().height && label->dimensions().height > 0;
    label->setVerticalAlignment(overflows ? engine::VerticalAlign::Top : clip->fits());
    engine::Rect box = label->boundingBox();
    if (overflows && label->lineHeight() > 0) {
        // Whole lines from the top: no sliver of the first line the box cannot hold shows under the
        // last one it can, and a box lower than one line still shows that line whole.
        const float line = label->lineHeight() * std::abs(label->scaleY());
        const float height = std::max(1.0f, std::floor(box.size.height / line)) * line;
        box = {box.minX(), box.maxY() - height, box.size.width, height};
    }
    clip->setClippingRegion(box);
}

void set(engine::Node* node, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return;
    label->setString(text);
    keep(label);
}

void set(engine::Node* root, std::string_view name, const std::string& text) {
    set(root ? toolkit::findWidget(root, name) : nullptr, text);
}

std::shared_ptr<engine::Node> addClipped(engine::Node* holder, const ColorLabel& block, engine::Vec2 at, float width,
                                         float height) {
    if (!holder || !block.layer()) return nullptr;
    // What the block drew, from its left edge (the origin of its content node).
    float widest = width;
    for (const auto& child : block.rt()->children()) widest = std::max(widest, child->boundingBox().maxX());
    auto clip = engine::ClippingNode::create({at.x, at.y - height, widest, height});
    clip->setName(kClipName);
    block.layer()->setPosition(at);
    clip->addChild(block.layer());
    holder->addChild(clip);
    return clip;
}

}  // namespace TextBox
