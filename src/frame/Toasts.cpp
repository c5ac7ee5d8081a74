/*
 * Builds short-lived texts and fades them out on the alert layer. Wind_Words and
 * Wind_Words_Multi_Color lay out their labels first, because toastNode needs the text's size, and
 * then hand the finished node to showToast, which attaches, stacks and times it. The list in State
 * holds weak references, so it never keeps a toast alive, and endToast takes a toast off both list
 * and layer. Number pop-ups and question texts skip the list and the stacking and remove
 * themselves when their fade ends.
 */
#include "frame/Toasts.h"

#include "engine/Action.h"
#include "engine/Font.h"
#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/MainScene.h"
#include "platform/Log.h"

#include <algorithm>

namespace GlobalSystem {

namespace {

struct State {
    std::vector<std::weak_ptr<engine::Node>> toasts;  // oldest first
};

State& state() {
    static State s;
    return s;
}

std::string font() { return std::string(Config::RES_FONT_UI_PATH); }

// Components outside a byte are clamped rather than wrapped: 300 gives 255 and -5 gives 0.
engine::Color3B rgb(int r, int g, int b) {
    auto c = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    return {c(r), c(g), c(b)};
}

// The strip "ui_comment/Sliders2_03" of UI_PATH resolves to the frame "Sliders2_03.png" of its
// loaded atlas (a labelled placeholder while the atlas is missing).
std::shared_ptr<engine::Sprite> strip(engine::Size text) {
    auto s = engine::Sprite::create("#Sliders2_03.png");
    s->setName("strip");
    // Without its art the strip is drawn as the bar it is, not as a square behind the text, and
    // holds the whole text however long.
    constexpr float kMargin = 16;
    // A text 600 wide and 30 high gives a bar of 632 by 46; a short one gets the minimum of 520 by
    // 44.
    if (s->isPlaceholder())
        s->setContentSize({std::max(520.0f, text.width + 2 * kMargin), std::max(44.0f, text.height + kMargin)});
    return s;
}

// Null when the scene has no alert layer; the loss is logged here, so callers just return.
engine::Node* layerFor(std::string_view what) {
    engine::Node* layer = MainScene::alertLayer();
    if (!layer) platform::Log::writef("GlobalSystem: no alert layer yet, {} not shown", what);
    return layer;
}

// The entry may already be gone, after loadToasts for example; the node is still taken off its
// layer then.
void endToast(const std::shared_ptr<engine::Node>& node) {
    auto& list = state().toasts;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& w) { return w.lock() == node; });
    if (it != list.end()) list.erase(it);
    node->removeFromParent(true);
}

// Steps 3 to 7 of a toast: place, add, list, restack, hold-fade-end.
void showToast(const std::shared_ptr<engine::Node>& node, float x, float y) {
    engine::Node* layer = layerFor("toast");
    if (!layer) return;
    node->setPosition(x, y);
    layer->addChild(node);

    auto& list = state().toasts;
    // Listed only after addChild: the pruning below drops entries without a parent and would
    // otherwise drop the new toast too. It also leaves no expired entry, which is why the
    // restacking loop can use lock() unchecked.
    list.push_back(node);
    std::erase_if(list, [](const std::weak_ptr<engine::Node>& w) {
        auto n = w.lock();
        return !n || !n->parent();
    });
    float stackY = TOAST_SPACING;
    // Walks from newest to oldest, so with three toasts the new one lands at 61, the one before it
    // at 122 and the oldest at 183. This overrides the y set above.
    for (auto it = list.rbegin(); it != list.rend(); ++it, stackY += TOAST_SPACING) it->lock()->setPositionY(stackY);

    // The callback holds the toast weakly, so it doesn't prolong the toast's life and does nothing
    // if the node is already destroyed.
    std::weak_ptr<engine::Node> weak = node;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(TOAST_HOLD), engine::FadeOut::create(TOAST_FADE),
                                             engine::CallFunc::create([weak] {
                                                 if (auto n = weak.lock()) endToast(n);
                                             })));
}

std::shared_ptr<engine::Node> toastNode(engine::Size text) {
    auto node = engine::Node::create();
    node->setName("toast");
    node->addChild(strip(text));
    // The fade runs on this outer node; cascading carries its opacity to the strip and the text.
    node->setCascadeOpacityEnabled(true);
    return node;
}

}  // namespace

void Wind_Words(engine::Node*, const std::string& text, int r, int g, int b, float x, float y, bool colorFlag) {
    auto label = engine::Label::create(text, font(), TOAST_FONT_SIZE);
    label->setName("text");
    label->setTextColor(colorFlag ? rgb(r, g, b) : engine::Colors::White);
    auto node = toastNode(label->contentSize());
    node->addChild(label);
    showToast(node, x, y);
}

void Wind_Words_Multi_Color(engine::Node*, float x, float y, const std::vector<ColorSegment>& segments) {
    auto row = engine::Node::create();
    row->setName("row");
    // The row sits between the fading node and the labels, so it has to pass the opacity on as
    // well.
    row->setCascadeOpacityEnabled(true);
    float width = 0, height = 0;
    for (const ColorSegment& s : segments) {
        auto label = engine::Label::create(s.str, font(), TOAST_FONT_SIZE);
        label->setTextColor(rgb(s.r, s.g, s.b));
        // With the anchor at the left edge, the running width is the next label's x. Two labels 40
        // and 60 wide stand at 0 and 40, and the row is then shifted to -50 to centre them.
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(width, 0);
        width += label->contentSize().width;
        height = std::max(height, label->contentSize().height);
        row->addChild(label);
    }
    row->setPosition(-width / 2, 0);
    auto node = toastNode({width, height});
    node->addChild(row);
    showToast(node, x, y);
}

std::shared_ptr<engine::Label> Add_NumForPart(engine::Node*, const std::string& text, engine::Color3B color, float x,
                                              float y) {
    auto label = engine::Label::create(text, font(), POPUP_FONT_SIZE);
    label->setName("num_popup");
    label->setTextColor(color);
    label->setPosition(x, y);
    engine::Node* layer = layerFor("number pop-up");
    // The caller still gets a label, but one with no parent and no actions.
    if (!layer) return label;
    layer->addChild(label);
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(POPUP_TIME, POPUP_TARGET), engine::FadeOut::create(POPUP_TIME)),
        engine::RemoveSelf::create()));
    return label;
}

std::shared_ptr<engine::Label> Wind_WordsForQuestion(engine::Node* parent, const std::string& text,
                                                     engine::Color3B color, float x, float y, double seconds) {
    auto label = engine::Label::create(text, font(), POPUP_FONT_SIZE);
    label->setName("question_words");
    label->setTextColor(color);
    label->setPosition(x, y);
    engine::Node* into = parent ? parent : layerFor("question text");
    if (!into) return label;
    into->addChild(label);
    label->runAction(engine::Sequence::create(engine::FadeOut::create(seconds), engine::RemoveSelf::create()));
    return label;
}

// Picks the line first, then shortens it. Each pass drops at least one line break, so the search
// ends; when all lines are blank, the last one is used. "\n  \nBob" gives "Bob".
std::string quotedName(std::string_view name) {
    std::string_view line = name;
    for (std::string_view rest = name;;) {
        const size_t end = rest.find_first_of("\r\n");
        line = rest.substr(0, end);
        if (end == std::string_view::npos || line.find_first_not_of(" \t") != std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const auto width = [](std::string_view text) { return engine::Font::measure(font(), TOAST_FONT_SIZE, text).width; };
    if (width(line) <= QUOTED_NAME_WIDTH) return std::string(line);
    static constexpr std::string_view kEllipsis = "…";
    // Letter by letter (never inside a character's bytes) while the cut name and its ellipsis fit.
    std::string kept;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so next moves past them: a two-byte
    // letter at i is taken as i to i + 2.
    for (size_t i = 0; i < line.size();) {
        size_t next = i + 1;
        while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80) ++next;
        std::string longer = kept;
        longer.append(line.substr(i, next - i));
        // The ellipsis counts towards the limit. If not even the first letter fits beside it, the
        // result is the ellipsis alone.
        if (width(longer + std::string(kEllipsis)) > QUOTED_NAME_WIDTH) break;
        kept = std::move(longer);
        i = next;
    }
    return kept + std::string(kEllipsis);
}

// The colour flag keeps its default of false, so the red given here has no effect.
void globalWindWords(const std::string& text) { Wind_Words(MainScene::alertLayer(), text, 255, 0, 0, 0, 0); }

std::vector<std::shared_ptr<engine::Node>> liveToasts() {
    std::vector<std::shared_ptr<engine::Node>> out;
    for (const auto& w : state().toasts)
        if (auto n = w.lock()) out.push_back(std::move(n));
    return out;
}

// Forgets the list only; toasts still on a layer keep their actions and end by themselves.
void loadToasts() { state() = State{}; }

}  // namespace GlobalSystem
