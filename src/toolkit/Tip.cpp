/*
 * Shows a speech bubble by loading a layout, measuring its labels and fitting background and arrow
 * around them. The constructor does all the work in a fixed order: texts are measured first, the
 * background is sized from them, and arrow, bubble and labels are then placed from those sizes.
 * The panel is held until hide or the destructor removes it.
 */
#include "toolkit/Tip.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/LayoutLoader.h"
#include "platform/Log.h"

#include <algorithm>
#include <limits>

namespace components {

namespace {
constexpr const char* kLayout = "cpm_tips";
}

Tip::Tip(const std::string& text, int dir, float x, float y, engine::Node* parent, const Options& opts) {
    if (!parent) parent = engine::Director::instance().runningScene();
    if (dir < DIR_LEFT || dir > DIR_UP) dir = DIR_LEFT;
    panel_ = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + kLayout);
    if (!panel_) return;
    panel_->setPosition(x, y);
    if (parent) parent->addChild(panel_);

    auto* content = panel_->getChild<engine::Label>("txt_neirong");
    auto* back = panel_->getChild<engine::Sprite>("diban");
    auto* arrow = panel_->getChild<engine::Node>("jiantou_you");
    auto* title = panel_->getChild<engine::Label>("txt_biaoti");
    // The panel is already attached here, so it stays on screen as the layout left it until hide
    // removes it.
    if (!content || !back || !arrow || !title) {
        platform::Log::writef("{}: a widget of the tip is missing", kLayout);
        return;
    }

    float tw = 0, th = 0, titleGap = 0;
    if (!opts.title.empty()) {
        // Clearing the dimensions lets the label report its natural size, not one wrapped to the
        // layout's box.
        title->setDimensions({});
        title->setString(opts.title);
        tw = title->textWidth();
        th = title->textHeight();
        title->setContentSize({tw, th});
        title->setDimensions({tw, th});
        title->setAlignment(engine::TextAlign::Center);
        titleGap = gap;
    } else {
        title->setString("");
    }
    title->setAnchorPoint({0.5f, 0.5f});

    content->setDimensions({});
    content->setString(text);
    content->setAlignment(engine::TextAlign::Center);
    content->setAnchorPoint({0.5f, 0.5f});
    const float unlimited = static_cast<float>(std::numeric_limits<int>::max());
    // The wider of title and content wins, then the limit applies: a title of 200 over a text of
    // 150 gives 200, or 180 with maxWidth 180.
    const float w = std::min(opts.maxWidth.value_or(unlimited), std::max(tw, opts.width.value_or(content->textWidth())));
    const float h = std::min(opts.maxHeight.value_or(unlimited), opts.height.value_or(content->textHeight()));
    platform::Log::writef("textWidth: {}", w);
    platform::Log::writef("textHeight: {}", h);
    content->setDimensions({w, h});
    content->setContentSize({w, h});

    back->setAnchorPoint({0.5f, 0.5f});
    back->setContentSize({w + margin, h + th + titleGap + margin});
    const engine::Size B = back->contentSize();
    const engine::Size A = arrow->contentSize();
    if (dir == DIR_LEFT || dir == DIR_RIGHT) {
        // k is the side of the anchor: 1 for DIR_LEFT (bubble to the right), -1 for DIR_RIGHT.
        // Below, 3 - dir does the same for DIR_DOWN and DIR_UP.
        const float k = static_cast<float>(2 - dir);
        arrow->setRotation(dir == DIR_LEFT ? 90.f : 270.f);
        arrow->setPosition(A.width / 2 * k, 0);
        // With a bubble 250 wide and an arrow 40 wide, the centre lands at 155 and the near edge
        // at 30, so the bubble overlaps the arrow's 40 by 10.
        back->setPosition((B.width / 2 + A.width - 10) * k, 0);
    } else {
        const float k = static_cast<float>(3 - dir);
        arrow->setRotation(dir == DIR_DOWN ? 0.f : 180.f);
        arrow->setPosition(0, A.height / 2 * k);
        back->setPosition(0, (B.height / 2 + A.height - 10) * k);
    }
    const engine::Vec2 bp = back->position();
    // For a bubble 170 high centred at 0, top is 35; a title 30 high then puts the content's
    // centre at 35 - 30 - 30 = -25.
    const float top = bp.y + B.height / 2 - margin;
    title->setPosition(bp.x, top);
    content->setPosition(bp.x, top - th - titleGap);
}

Tip::~Tip() { hide(); }

// Dropping the pointer makes a second call, such as the destructor's after an explicit hide,
// return at once.
void Tip::hide() {
    if (!panel_) return;
    panel_->removeFromParent(true);
    panel_.reset();
}

}  // namespace components
