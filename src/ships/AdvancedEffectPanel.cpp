/*
 * Shows one ship on its stage and plays a timed celebration over it. The constructor fills in
 * name, picture and type, hides or fades what the sequence will bring in, and turns off the
 * backdrop's touch. START_DELAY seconds later action() queues its steps, most of them as delays
 * counted from that one moment. When SEQUENCE seconds have passed it shows the confirm button and
 * turns the backdrop's touch on, so neither can close the panel earlier.
 */
#include "ships/AdvancedEffectPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Widgets.h"
#include "frame/Config_LocaleText.h"
#include "frame/SpriteHelpers.h"
#include "ships/ShipDataLib.h"
#include "ships/ShipViews.h"
#include "toolkit/QualitySystem.h"
#include "toolkit/TouchRules.h"

#include <string>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

// One frame in seconds. Times below are multiples of it, so 11 * t is 0.66 s and changing FRAME
// stretches the whole sequence evenly.
constexpr double t = AdvancedEffectPanel::FRAME;
constexpr float kPictureWidth = 420;

// Pictures are numbered from 1: a count of 10 takes prefix1.png to prefix10.png and plays for 10 *
// 0.06 = 0.6 s.
std::shared_ptr<engine::Animation> frames(const std::string& prefix, int count) {
    auto anim = std::make_shared<engine::Animation>();
    anim->delayPerFrame = t;
    for (int i = 1; i <= count; ++i)
        anim->frames.push_back(engine::SpriteFrameCache::instance().getOrPlaceholder(prefix + std::to_string(i) + ".png"));
    return anim;
}

// A step of the sequence after a delay from its start.
void after(engine::Node* node, double delay, std::shared_ptr<engine::FiniteTimeAction> step) {
    if (!node) return;
    node->runAction(engine::Sequence::create(engine::DelayTime::create(delay), std::move(step)));
}

}  // namespace

AdvancedEffectPanel::AdvancedEffectPanel(int shipId)
    : SinglePanel(LAYOUT, 0,
                  {"shop_spy_hav_one/shop_spy_hav_one", "panel_advancedEffect/panel_advancedEffect_1",
                   "panel_advancedEffect/panel_advancedEffect_2", "panel_advancedEffect/panel_advancedEffect_3",
                   "ui_common/itemBack"}),
      m_shipId(shipId) {
    initPanel();
}

void AdvancedEffectPanel::initPanel() {
    const ShipRow* row = ShipDataLib::getShipDataById(m_shipId);
    if (engine::Node* name = need("name")) {
        setText(name, row ? GlobalSystem::getShipName(row->name).first : std::string());
        // The ship still wears its old colour here; the burst in action() changes it to that of
        // quality 6. Without a table row the name is empty and takes the colour of quality 5.
        name->setColor(QualitySystem::getColorByQuality(row ? row->quality : 5).value_or(kWhite));
    }
    if (row) {
        const ShipModelRow* model = ShipDataLib::modelOf(*row);
        putShipPicture(need("ship"), model, kPictureWidth);
        replaceIn(need("type"), GlobalSystem::getShipTypeIcon(row->shipType));
    }
    if (engine::Node* confirm = need("confirmBt")) {
        setText(confirm, "txt_name", lang("panel_Military_upgrade_1"));
        onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"), [this] { closePanel(); });
        confirm->setVisible(false);
    }
    for (const char* hidden : {"light", "circle", "star"}) show(getChild(hidden), false);
    for (int i = 1; i <= 6; ++i) show(getChild("star" + std::to_string(i)), false);
    if (engine::Node* line = need("line")) {
        line->setScale(1.3f);
        // Faded out rather than hidden, because action() brings it back with FadeIn, which works
        // on opacity and not on visibility.
        line->setOpacity(0);
        const engine::Size s = line->contentSize();
        // Half of the 30 percent growth: a line of 200 by 40 moves by 30 and 6.
        line->setPosition(line->position() + engine::Vec2{s.width * 0.15f, s.height * 0.15f});
    }
    if (engine::Node* root = layout())
        root->scheduleOnce([this](double) {
            // The panel may have been closed during the delay.
            if (instance() == this) action();
        }, START_DELAY);
    if (engine::Node* bg = need("bg")) {
        for (const char* particle : {"dian", "fireFlash"}) {
            auto p = GlobalSystem::addParticial(particle);
            p->setPosition(300, 400);
            bg->addChild(p);
        }
        toolkit::onTapped(bg, [this] {
            if (instance() == this) closePanel();
        });
        bg->setTouchEnabled(false);
    }
}

void AdvancedEffectPanel::action() {
    using namespace engine;
    if (Node* light = getChild("light")) {
        light->setScale(1.4f);
        light->setVisible(true);
        light->runAction(Sequence::create(Animate::create(frames("advancedEffectLight_", 10)), Hide::create()));
    }
    if (Node* circle = getChild("circle")) {
        circle->setScale(0.08f);
        // Frames 11 to 18: the ring grows from 0.08 to 3.29 while it fades, then hides.
        after(circle, 11 * t,
           Sequence::create(Show::create(), Spawn::create(FadeOut::create(7 * t), ScaleTo::create(7 * t, 3.29f)),
                            Hide::create()));
    }
    if (Node* star = getChild("star")) {
        star->setScale(1.42f);
        // Runs at frame 12, as the burst appears, so the flash covers the change of frame and name
        // colour.
        auto turn = CallFunc::create(guard([this] {
            ShipViews::setFrame(getChild("shipBg"), "#itemBack_ship_big_6.png");
            setColor(getChild("name"), QualitySystem::getColorByQuality(6).value_or(kWhite));
        }));
        after(star, 12 * t,
           Sequence::create(Show::create(), turn, Animate::create(frames("advancedEffectStart_", 17)), Hide::create()));
    }
    for (int i = 1; i <= 6; ++i) {
        Node* s = getChild("star" + std::to_string(i));
        if (!s) continue;
        s->setScale(3);
        // Star 1 starts at frame 16.5 and star 6 at frame 44; each shrinks from 3 to 0.8 in 4
        // frames, so the last lands at 48, before the end at 54.
        after(s, (11 + 5.5 * i) * t, Sequence::create(Show::create(), ScaleTo::create(4 * t, 0.8f)));
    }
    after(getChild("line"), 16 * t, FadeIn::create(5 * t));
    if (Node* root = layout())
        root->scheduleOnce([this](double) {
            if (instance() != this) return;
            show(getChild("confirmBt"), true);
            if (Node* bg = getChild("bg")) bg->setTouchEnabled(true);
        }, SEQUENCE);
}
