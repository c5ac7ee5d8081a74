#include "social/TextBox.h"

#include <string_view>

namespace TextBox {

namespace {

constexpr std::string_view kClipName = "textBox";

}  // namespace

void keep(engine::Label* label) {
    if (!label || !label->parent()) return;
    auto* clip = dynamic_cast<engine::ClippingNode*>(label->parent());
    if (!clip || clip->name() != kClipName) {
        engine::Node* holder = label->parent();
        auto made = engine::ClippingNode::create();
        made->setName(std::string(kClipName));
        holder->addChild(made, label->localZOrder());
        made->addChild(label->shared_from_this(), label->localZOrder());
        clip = made.get();
    }
    // The clip stands at the holder's origin, so the label's box in the clip is its box in the
    // holder, wherever the label is moved.
    const bool overflows = label->textHeight() > label->dimensions().height && label->dimensions().height > 0;
    label->setVerticalAlignment(overflows ? engine::VerticalAlign::Top : engine::VerticalAlign::Center);
    clip->setClippingRegion(label->boundingBox());
}

void addClipped(engine::Node* holder, const std::shared_ptr<engine::Node>& block, engine::Vec2 at, float width,
                float height) {
    if (!holder || !block) return;
    auto clip = engine::ClippingNode::create({at.x, at.y - height, width, height});
    clip->setName(std::string(kClipName));
    block->setPosition(at);
    clip->addChild(block);
    holder->addChild(clip);
}

}  // namespace TextBox
