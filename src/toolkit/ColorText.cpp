/*
 * Builds a row of picture glyphs or a captioned banner as a scene node, then plays a one-shot
 * animation that ends with the node taking itself out of the scene. `create` only assembles the
 * node; it has to be positioned before the motion starts, because the target height is computed
 * from the position at that moment. ColorText keeps its sprites in imgs_ to show and fade them
 * individually, while SkillNameText fades as a single node.
 */
#include "toolkit/ColorText.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/FileManager.h"

#include <array>
#include <string_view>

namespace components {

namespace {

constexpr double kFadeSeconds = 0.4;
constexpr float kGrowScale = 1.2f;

struct Glyph {
    char ch;
    const char* image;
    bool coloured;
};

// Maps a character to its frame name; `coloured` marks the glyphs whose name may take a colour
// suffix. Letters are case-sensitive, so 'G' finds nothing.
constexpr std::array<Glyph, 17> kGlyphs = {{
    {'0', "0", true}, {'1', "1", true}, {'2', "2", true}, {'3', "3", true}, {'4', "4", true},
    {'5', "5", true}, {'6', "6", true}, {'7', "7", true}, {'8', "8", true}, {'9', "9", true},
    {'-', "sub", true}, {'+', "add", true}, {'c', "gems", false}, {'f', "food", false},
    {'h', "longhun", false}, {'g', "gold", false}, {'x', "xp", false},
}};

constexpr std::array<std::string_view, 5> kColours = {"blue", "gold", "pink", "red", "yellow"};

bool isColour(std::string_view c) {
    for (auto k : kColours)
        if (k == c) return true;
    return false;
}

const Glyph* glyphOf(char c) {
    for (const auto& g : kGlyphs)
        if (g.ch == c) return &g;
    return nullptr;
}

}  // namespace

std::shared_ptr<ColorText> ColorText::create(const std::vector<Segment>& segments, const std::string& leadImage) {
    auto node = std::make_shared<ColorText>();
    FileManager::loadAtlasBase(std::string(Config::UI_COMMON_PATH) + "colortext");
    if (!leadImage.empty()) node->imgs_.push_back(FileManager::loadImg(leadImage).sprite);
    for (const auto& seg : segments) {
        for (char c : seg.text) {
            const Glyph* g = glyphOf(c);
            if (!g) continue;  // no glyph, no image: the rest of the text still shows
            // '+' in red becomes "#add_red"; 'g' stays "#gold" whatever the segment's colour, and
            // an unlisted colour such as "green" leaves a digit's name plain, as in "#7".
            std::string frame = std::string("#") + g->image;
            if (g->coloured && isColour(seg.color)) frame += "_" + seg.color;
            node->imgs_.push_back(FileManager::loadImg(frame).sprite);
        }
    }
    // Two passes, since the full width has to be known before the first sprite can be placed.
    // Widths 20 and 30 give a total of 50, so x starts at -25 and the centres land at -15 and 10.
    float total = 0;
    for (const auto& img : node->imgs_) total += img->contentSize().width;
    float x = -total / 2;
    for (const auto& img : node->imgs_) {
        const float w = img->contentSize().width;
        img->setPosition(x + w / 2, 0);
        img->setVisible(false);
        x += w;
        node->addChild(img);
    }
    return node;
}

void ColorText::rise(float upTo, double moveSeconds, double hold, double delay, bool grow) {
    // The callbacks hold the node weakly, since a strong pointer inside an action that the node
    // itself runs could form a cycle. lock() also keeps the node alive during destory, where
    // leaving the parent may drop the last other reference.
    std::weak_ptr<ColorText> weak = std::static_pointer_cast<ColorText>(shared_from_this());
    auto call = [weak](void (ColorText::*fn)()) {
        return engine::CallFunc::create([weak, fn] {
            if (auto self = weak.lock()) ((*self).*fn)();
        });
    };
    const engine::Vec2 p = position();
    std::vector<engine::FiniteActionPtr> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(call(&ColorText::showAllImgs));
    engine::FiniteActionPtr move = engine::EaseBackOut::create(engine::MoveTo::create(moveSeconds, {p.x, p.y + upTo}));
    if (grow)
        steps.push_back(engine::Spawn::create(move, engine::EaseBackOut::create(engine::ScaleTo::create(0.3, kGrowScale))));
    else
        steps.push_back(move);
    steps.push_back(engine::DelayTime::create(hold));
    // Each sprite runs its own fade, so this step finishes at once; the delay after it keeps the
    // node in the scene until the fades are over.
    steps.push_back(engine::CallFunc::create([weak] {
        if (auto self = weak.lock())
            for (const auto& img : self->imgs_) img->runAction(engine::FadeOut::create(kFadeSeconds));
    }));
    steps.push_back(engine::DelayTime::create(kFadeSeconds));
    steps.push_back(call(&ColorText::destory));
    runAction(std::make_shared<engine::Sequence>(std::move(steps)));
}

// An unset option takes the default, while an explicit 0 is kept: hold = 0 starts the fade right
// after the move.
void ColorText::slow(const RiseOptions& o) {
    rise(o.upTo.value_or(100), 0.5, o.hold.value_or(0.5), o.delay.value_or(0), false);
}

void ColorText::quick(const RiseOptions& o) {
    rise(o.upTo.value_or(300), 0.3, o.hold.value_or(0.5), o.delay.value_or(0), true);
}

void ColorText::showAllImgs() {
    for (const auto& img : imgs_) img->setVisible(true);
}

void ColorText::destory() {
    imgs_.clear();
    removeFromParent(true);
}

std::shared_ptr<SkillNameText> SkillNameText::create(const std::string& text) {
    auto node = std::make_shared<SkillNameText>();
    auto banner = FileManager::loadImg("ui_battle/skill_bg" + std::string(Config::RES_FORMAT));
    if (banner.sprite) node->setSpriteFrame(banner->spriteFrame());
    // Makes the label follow the node's opacity, so the single FadeOut in quick takes the text
    // along with the banner.
    node->setCascadeOpacityEnabled(true);
    const engine::Size size = node->contentSize();
    auto label = engine::Label::create(text, std::string(Config::RES_FONT_UI_PATH), 60, size,
                                       engine::TextAlign::Center, engine::VerticalAlign::Center);
    label->setTextColor(engine::Colors::White);
    label->setPosition(size.width / 2, size.height / 2);
    node->addChild(label);
    return node;
}

void SkillNameText::quick(const RiseOptions& o) {
    std::weak_ptr<SkillNameText> weak = std::static_pointer_cast<SkillNameText>(shared_from_this());
    const engine::Vec2 p = position();
    const double delay = o.delay.value_or(0);
    std::vector<engine::FiniteActionPtr> steps;
    // Unlike ColorText's sprites, the node is not hidden by create, so a delayed start hides it
    // first and shows it when the wait ends.
    if (delay > 0) {
        setVisible(false);
        steps.push_back(engine::DelayTime::create(delay));
        steps.push_back(engine::Show::create());
    }
    steps.push_back(engine::Spawn::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.3, {p.x, p.y + o.upTo.value_or(300)})),
        engine::EaseBackOut::create(engine::ScaleTo::create(0.3, kGrowScale))));
    steps.push_back(engine::DelayTime::create(o.hold.value_or(0.5)));
    steps.push_back(engine::FadeOut::create(kFadeSeconds));
    steps.push_back(engine::CallFunc::create([weak] {
        if (auto self = weak.lock()) self->destory();
    }));
    runAction(std::make_shared<engine::Sequence>(std::move(steps)));
}

void SkillNameText::destory() { removeFromParent(true); }

}  // namespace components
