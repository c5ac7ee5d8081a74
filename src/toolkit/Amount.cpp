#include "toolkit/Amount.h"

#include <algorithm>

namespace Amount {

namespace {

// Below this an amount drawn smaller cannot be read, as for captions.
constexpr float kReadableSize = 11;

}  // namespace

void fit(engine::Node* node, float width) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return;
    const float room = width > 0 ? width : label->dimensions().width;
    if (room > 0) label->setShrinkToWidth(room);
}

void set(engine::Node* node, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(node);
    if (!label) return;
    fit(label);
    label->setString(text);
}

void fit(engine::BitmapLabel* digits, float width, float scale) {
    if (!digits) return;
    const engine::Size drawn = digits->contentSize();
    float s = scale;
    if (width > 0 && drawn.width * s > width) s = width / drawn.width;
    // The glyphs' line height (or the text's type size) is what a reader reads.
    const float tall = digits->textLabel() ? engine::BitmapLabel::kTextSize : drawn.height;
    if (tall > 0) s = std::max(s, std::min(scale, kReadableSize / tall));
    digits->setScale(s);
}

}  // namespace Amount
