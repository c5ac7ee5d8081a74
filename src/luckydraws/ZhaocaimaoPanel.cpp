/*
 * Shows a prize on a counter of five digit wheels and animates each draw. The constructor builds
 * the wheels, sets them to the last prize and then adds flames and chains. A successful draw
 * reaches playWinAnimation through Wind_Words: the wheels spin together, stop one after another
 * from the units up, and the result popup opens at the end. While that runs, g_fresh is false and
 * the per-second updatelabel holds back, so the new amounts don't appear before the wheels have
 * stopped.
 */
#include "luckydraws/ZhaocaimaoPanel.h"

#include "engine/Action.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "frame/MainSystem.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "frame/Toasts.h"
#include "timedevents/YYActivitySystem.h"
#include "luckydraws/ZhaocaimaoSystem.h"
#include "player/PlayerOptData.h"
#include "ships/ShipViews.h"
#include "toolkit/Amount.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <algorithm>
#include <cmath>

using Config_LocaleText::lang;
using namespace ShipViews;
using GlobalSystem::loopAnimationByPics;

namespace {

constexpr float kWheelWidth = 159;  // five across the 795-unit window
constexpr float kWindowHeight = 195;
constexpr engine::Color3B kGold{255, 214, 64};
constexpr int kThousands = 3, kTenThousands = 4;
// Indexed by wheel: the smallest prize that brings the wheel into play. Wheels 0 to 2 take part in
// every draw; 3 needs 1000 and 4 needs 10000.
constexpr int kThreshold[] = {0, 0, 0, 1000, 10000};

// False from the start of the win animation until its last step. updatelabel returns at once while
// it is false.
bool g_fresh = true;

// Offset of a strip that brings the given position into the window. Digit p lies STEP * p below
// the strip's origin, so raising the strip by the same amount puts it at the window's centre.
engine::Vec2 at(int position) { return {0, ZhaocaimaoPanel::STEP * static_cast<float>(position)}; }

}  // namespace

// Also loads the two popups of this screen and registers the tick, which calls updatelabel with or
// without an open screen.
void ZhaocaimaoPanel::load() {
    SinglePanel::load();
    g_fresh = true;
    ZhaocaimaoDescPanel::load();
    ZhaocaimaoGetGemPanel::load();
    MainSystem::setTickRow("ZhaocaimaoPanel.updatelabel", [] { updatelabel(); });
}

bool ZhaocaimaoPanel::fresh() { return g_fresh; }

// Wheel 0 is the units. For 48213, wheel 2 gives 48213 / 100 = 482, then 482 % 10 = 2, and wheel 4
// gives 4.
int ZhaocaimaoPanel::digitOf(int wheel, long long value) {
    // The counter has five digits: a prize beyond them (or below 0) is held within them, so no
    // wheel is ever asked for a position it does not have.
    const long long v = std::clamp<long long>(value, 0, MAX_PRIZE);
    static constexpr long long kDiv[] = {1, 10, 100, 1000, 10000};
    return static_cast<int>(v / kDiv[wheel] % 10);
}

ZhaocaimaoPanel::ZhaocaimaoPanel() : SinglePanel(LAYOUT, 0, {}) {
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    engine::Node* bottom = need("bottom");
    RewardCell::wireRecharge(*this, at(bottom, "btn_red_1"), lang("panel_zhaocaimao_btn_1"));
    engine::Node* draw = at(bottom, "btn_red_2");
    setText(at(draw, "txt_name"), lang("panel_zhaocaimao_btn_2"));
    onClicked(dynamic_cast<engine::Button*>(at(draw, "btn_red")), [] { ZhaocaimaoSystem::zhaocai(); });
    setText(at(bottom, "comment"), lang("panel_zhaocaimao_comment_9"));
    setText(at(bottom, "comment_1"), lang("panel_zhaocaimao_comment_10"));
    setText(at(bottom, "comment_2"), lang("panel_zhaocaimao_comment_11"));
    engine::Node* rules = need("shuoming");
    setText(at(rules, "shuoming"), lang("panel_zhaocaimao_comment_5"));
    setText(at(rules, "downline"), lang("panel_zhaocaimao_comment_6"));
    toolkit::onTouchBegan(at(rules, "shuoming"), guard([] { ZhaocaimaoDescPanel::open(); }));
    // The strips must exist before setWheel can place them, and the counter before initEffects,
    // which may lay the chains inside it. A duration of 0 places a digit at once, without a roll.
    initNum();
    const int last = ZhaocaimaoSystem::values().lastcash;
    for (int w = 0; w < WHEELS; ++w) setWheel(w, digitOf(w, last), 0);
    // Keeps the prize the chains are drawn for. The next win compares it with the thresholds to
    // decide whether an unlock is played.
    ZhaocaimaoSystem::setLastcashforlock(last);
    m_shown = std::clamp(last, 0, MAX_PRIZE);
    initEffects();
}

// Builds the strips inside a clipping window, which hides the digits above and below the one
// shown. The window is centred on its own origin: five wheels of 159 reach from -397.5 to 397.5.
void ZhaocaimaoPanel::initNum() {
    engine::Node* root = layout();
    if (!root) return;
    auto clip = engine::ClippingNode::create({{-WHEELS * kWheelWidth / 2, -kWindowHeight / 2}, {WHEELS * kWheelWidth, kWindowHeight}});
    clip->setName("counter");
    clip->setPosition(0, 70);
    root->addChild(clip);
    for (int w = 0; w < WHEELS; ++w) {
        // Wheel 0 gets x = 318, wheel 2 gets 0 and wheel 4 gets -318. initEffects uses the same
        // formula, so flames and chains line up with the wheels; change both together.
        const float x = (2 - w) * kWheelWidth;  // ten-thousands at the left, units at the right
        auto strip = engine::Node::create();
        strip->setName("wheel_" + std::to_string(w + 1));
        strip->setPosition(x, 0);
        // Eleven digits, the last a second 0 at position 10. A wheel can roll forward from 9 onto
        // it and then jump to position 0 without a visible change.
        for (int p = 0; p <= 10; ++p) {
            auto digit = engine::Label::create(std::to_string(p % 10), std::string(Config::RES_FONT_UI_PATH), 150);
            digit->setColor(kGold);
            digit->setAnchorPoint({0.5f, 0.5f});
            digit->setPosition(0, -STEP * static_cast<float>(p));
            strip->addChild(digit);
        }
        clip->addChild(strip);
        // A plain pointer: the node tree keeps the strip alive, and closing clears the pointer.
        m_wheels[static_cast<std::size_t>(w)].strip = strip.get();
        auto frame = engine::Sprite::create("#Plutus-catJ_03.png");
        sizePlaceholder(frame.get(), {kWheelWidth - 9, kWindowHeight});
        frame->setPosition(x, 70);
        frame->setOpacity(0);  // the wheel's frame art goes here; without art it must not hide the digit
        root->addChild(frame);
    }
}

// Runs after initNum. Each animation is optional, and its pointer stays null when it can't be
// made, which is why users of the flames check first.
void ZhaocaimaoPanel::initEffects() {
    const std::string catPath(Config::RES_ZHAOCAIMAO_PATH);
    // The sparkles and the flames are effects: without their art they draw nothing, rather than
    // tiles over the screen and the digits.
    if (engine::Node* a = getChild("gem_effect1"))
        if (auto s = loopAnimationByPics(catPath + "zhaocaimaogem", "zhaocaimaogem_", 16, BattleSystem::PLAYFRAMES())) {
            s->setEffect(true);
            a->addChild(s);
        }
    if (engine::Node* b = getChild("gem_effect2"))
        if (auto s = loopAnimationByPics(catPath + "zhaocaimaogem", "zhaocaimaogem_", 16, BattleSystem::PLAYFRAMES())) {
            s->setEffect(true);
            s->setScale(0.8f);
            b->addChild(s);
        }
    if (engine::Node* glow = at(getChild("bottom"), "btn_effect"))
        if (auto s = loopAnimationByPics(catPath + "zhaocaimao_btn", "zhaocaimao_btn_", 16, 1)) glow->addChild(s);
    const int last = ZhaocaimaoSystem::values().lastcash;
    for (int w = 0; w < WHEELS; ++w) {
        const float x = (2 - w) * kWheelWidth;
        if (auto flame = loopAnimationByPics(catPath + "zhaocaimao_fire", "zhaocaimao_fire_", 12, 0.5)) {
            flame->setEffect(true);
            flame->setName("flame_" + std::to_string(w + 1));
            flame->setPosition(x, 70);
            // Flames start hidden; playWinAnimation shows those of the wheels that take part.
            flame->setVisible(false);
            layout()->addChild(flame);
            m_wheels[static_cast<std::size_t>(w)].flame = flame.get();
        }
        if (w >= kThousands) {
            auto chain = engine::Sprite::create(std::string(Config::UI_PATH) + "panel_zhaocaimao/zhaocaimao_suolian.png");
            sizePlaceholder(chain.get(), {kWheelWidth - 9, 40});
            chain->setName("chain_" + std::to_string(w + 1));
            // A chain shows while the last prize was too small for its wheel. A last prize of 500
            // chains both upper wheels, and 5000 leaves just the ten-thousands wheel chained.
            chain->setVisible(last < kThreshold[w]);
            // Without its art the chain is a plain bar: laid under the wheel's digits, it leaves the
            // digit to be read.
            engine::Node* counter = chain->isPlaceholder() ? layout()->getChildByName("counter") : nullptr;
            if (counter) {
                // Inside the counter y is 0, since the counter itself stands at 70; on the layout
                // the same place is y 70.
                chain->setPosition(x, 0);
                counter->addChild(chain, -1);
            } else {
                chain->setPosition(x, 70);
                layout()->addChild(chain);
            }
            m_chains[w] = chain.get();
        }
    }
}

// The strip's offset rounded to the nearest position. In mid-roll this is the digit closest to the
// window's centre, and it can be 10 on the second 0.
int ZhaocaimaoPanel::position(int wheel) const {
    const engine::Node* strip = m_wheels[static_cast<std::size_t>(wheel)].strip;
    return strip ? static_cast<int>(std::lround(strip->position().y / STEP)) : 0;
}

bool ZhaocaimaoPanel::chainShown(int wheel) const { return m_chains[wheel] && m_chains[wheel]->isVisible(); }
bool ZhaocaimaoPanel::flameShown(int wheel) const {
    const engine::Node* f = m_wheels[static_cast<std::size_t>(wheel)].flame;
    return f && f->isVisible();
}

// Stops whatever the strip is doing, then places it or rolls it to the digit. A missing strip is
// ignored.
void ZhaocaimaoPanel::setWheel(int wheel, int digit, double duration) {
    Wheel& w = m_wheels[static_cast<std::size_t>(wheel)];
    if (!w.strip) return;
    w.strip->stopAllActions();
    if (duration <= 0) {
        w.strip->setPosition(w.strip->position().x, at(digit).y);
    } else if (digit == 0 && w.last == 9) {
        // From 9 the wheel runs forward onto the second 0 and is set back on the first.
        w.strip->runAction(engine::Sequence::create(
            engine::MoveTo::create(std::max(0.0, duration - 0.1), {w.strip->position().x, at(10).y}),
            engine::Place::create({w.strip->position().x, at(0).y})));
    } else {
        // Every other change runs straight to the digit, so going from 7 to 2 rolls the strip
        // backwards.
        w.strip->runAction(engine::MoveTo::create(duration, {w.strip->position().x, at(digit).y}));
    }
    // Records the target at once, before the roll has ended; the next call uses it to recognise a
    // step from 9 to 0.
    w.last = digit;
}

// Spins a wheel without end until stopPhase or setWheel stops its actions.
void ZhaocaimaoPanel::spinWheel(int wheel) {
    Wheel& w = m_wheels[static_cast<std::size_t>(wheel)];
    if (!w.strip) return;
    const float x = w.strip->position().x;
    // The spin starts from the digit shown before the draw, since m_shown keeps the old prize
    // until the animation's last step.
    const int d = digitOf(wheel, m_shown);
    w.strip->stopAllActions();
    auto loop = engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(SPIN, {x, at(10).y}), engine::Place::create({x, at(0).y})));
    engine::Node* strip = w.strip;
    // The first leg covers just the rest of the turn at the loop's own speed: from 7 it has 3
    // positions left and takes 3/10 of SPIN. The endless loop is started by a callback once the
    // strip stands at 0, because it always runs from there.
    strip->runAction(engine::Sequence::create(engine::MoveTo::create(SPIN * (10 - d) / 10, {x, at(10).y}),
                                              engine::Place::create({x, at(0).y}),
                                              engine::CallFunc::create([strip, loop] { strip->runAction(loop); })));
}

// Brings a spinning wheel to rest on a digit and returns how long that takes. The strip runs fast
// at APPROACH per position, then slowly at the wheel's own SLOW time per position.
double ZhaocaimaoPanel::stopPhase(int wheel, int digit) {
    Wheel& w = m_wheels[static_cast<std::size_t>(wheel)];
    const double s = SLOW[wheel], a = APPROACH;
    // A 0 is treated as position 10, so the wheel makes nearly a full turn before stopping and
    // doesn't just stand at the start.
    const int d = digit == 0 ? 10 : digit;
    if (!w.strip) return 0;
    const float x = w.strip->position().x;
    const auto to = [&](int p, double t) { return engine::MoveTo::create(t, {x, at(p).y}); };
    const auto place = [&](int p) { return engine::Place::create({x, at(p).y}); };
    w.strip->stopAllActions();
    // The spin is cut off at an arbitrary point; starting again from 0 is what makes the step
    // times below add up.
    w.strip->setPosition(x, at(0).y);
    std::vector<engine::FiniteActionPtr> steps;
    double length = 0;
    // From 3 up, the last three positions are slow and the rest fast. For 5 the strip runs to 2 in
    // 2a and on to 5 in 3s, in all 2a + 3s.
    if (d >= 3 && d <= 9) {
        steps = {to(d - 3, a * (d - 3)), to(d, 3 * s)};
        length = a * (d - 3) + 3 * s;
    } else if (d == 1) {
        // For 1 the slow part crosses the wrap: 8a to reach 8, then 9, the second 0, the jump to 0
        // and on to 1. The 0.1 taken from the step to 10 returns as a delay, and a rest of 2s
        // brings the total to 8a + 5s.
        steps = {to(8, 8 * a), to(9, s), to(10, s - 0.1), place(0), engine::DelayTime::create(0.1), to(1, s),
                 engine::DelayTime::create(2 * s)};
        length = 8 * a + 5 * s;
    } else if (d == 2) {
        steps = {to(9, 9 * a), to(10, s - 0.1), place(0), engine::DelayTime::create(0.1), to(1, s), to(2, s),
                 engine::DelayTime::create(2 * s)};
        length = 9 * a + 5 * s;
    } else {
        // Here the steps end after 7a + 3s - 0.1; the longer returned length leaves the wheel at
        // rest for the remainder.
        steps = {to(7, 7 * a), to(8, s), to(9, s), to(10, s - 0.1), place(0)};
        length = 7 * a + 5 * s;
    }
    // Position 10 is stored as digit 0.
    w.last = d % 10;
    w.strip->runAction(std::make_shared<engine::Sequence>(std::move(steps)));
    return length;
}

// Plays the unlock where the chain was. The chain has been hidden by then but not removed, so its
// position and parent can still be read.
void ZhaocaimaoPanel::playUnlock(int wheel) {
    engine::Node* chain = m_chains[wheel];
    if (!chain) return;
    const std::string base = std::string(Config::UI_PATH) + "panel_zhaocaimao/zhaocaimao_jiesuo";
    auto anim = GlobalSystem::addAnimationByPics(base + ".plist", base + std::string(Config::RES_FORMAT), "",
                                                 "zhaocaimao_jiesuo_", 1, 12, 0.5);
    if (!anim.sprite || !anim.animation) return;
    anim.sprite->setName("unlock_" + std::to_string(wheel + 1));
    anim.sprite->setEffect(true);
    // Where the chain sits on the screen's layout, whether it lies on the counter or over it.
    engine::Node* holder = chain->parent();
    // A chain inside the counter has y 0 there; adding the counter's 70 gives the same spot on the
    // layout, where the animation is added.
    anim.sprite->setPosition(holder && holder != layout() ? chain->position() + holder->position() : chain->position());
    anim.sprite->runAction(engine::Sequence::create(engine::Animate::create(anim.animation), engine::RemoveSelf::create()));
    layout()->addChild(anim.sprite);
}

// Queues the whole show as one sequence on the layout: spin, pause, one stop phase per wheel, then
// the closing step that opens the result popup.
void ZhaocaimaoPanel::playWinAnimation() {
    engine::Node* root = layout();
    if (!root) return;
    const int prize = std::clamp(ZhaocaimaoSystem::getCash(), 0, MAX_PRIZE);
    // The order of this list is the order of stopping. A prize of 4500 gives 0, 1, 2, 3, so the
    // units stop first and the ten-thousands wheel doesn't spin.
    std::vector<int> wheels = {0, 1, 2};
    for (int w : {kThousands, kTenThousands})
        if (prize >= kThreshold[w]) wheels.push_back(w);
    // The overlay stays up for the whole animation and is taken down in the last step.
    LoadingFrame_NoImg_Show();
    g_fresh = false;
    for (int w = 0; w < WHEELS; ++w)
        if (engine::Node* f = m_wheels[static_cast<std::size_t>(w)].flame)
            f->setVisible(std::find(wheels.begin(), wheels.end(), w) != wheels.end());

    std::vector<engine::FiniteActionPtr> steps;
    steps.push_back(engine::DelayTime::create(0.1));
    // The wheel list is captured by value, because the callback runs after this method has
    // returned.
    steps.push_back(engine::CallFunc::create([this, wheels] {
        const int lock = ZhaocaimaoSystem::values().lastcashforlock;
        for (int w : wheels) {
            if (w < kThousands) continue;
            spinWheel(w);
            if (m_chains[w]) m_chains[w]->setVisible(false);
            // The unlock plays just when the previous prize was below the threshold. After 500, a
            // prize of 1200 unlocks the thousands wheel; after 1500, a prize of 2000 merely spins
            // it.
            if (lock < kThreshold[w]) playUnlock(w);
        }
        for (int w : {0, 1, 2}) spinWheel(w);
    }));
    steps.push_back(engine::DelayTime::create(3.0));
    for (int w : wheels) {
        // The phase's length is known only when it starts, so each phase waits for itself.
        steps.push_back(engine::CallFunc::create([this, w, prize] {
            // The flame goes out on its own timer, which runs on the layout beside the main
            // sequence and uses the length stopPhase returns.
            const double length = stopPhase(w, digitOf(w, prize));
            layout()->runAction(engine::Sequence::create(engine::DelayTime::create(length), engine::CallFunc::create([this, w] {
                if (engine::Node* f = m_wheels[static_cast<std::size_t>(w)].flame) f->setVisible(false);
            })));
        }));
        // These lengths repeat those of stopPhase and must be changed together with them. If they
        // differ, the next wheel starts stopping too early or too late against this one.
        const double s = SLOW[w], a = APPROACH;
        const int d = digitOf(w, prize) == 0 ? 10 : digitOf(w, prize);
        steps.push_back(engine::DelayTime::create(d >= 3 && d <= 9 ? a * (d - 3) + 3 * s
                                                  : d == 1           ? 8 * a + 5 * s
                                                  : d == 2           ? 9 * a + 5 * s
                                                                     : 7 * a + 5 * s));
    }
    steps.push_back(engine::CallFunc::create([this, prize] {
        LoadingFrame_NoImg_Hide();
        for (auto& w : m_wheels)
            if (w.flame) w.flame->setVisible(false);
        // Has to come before updatelabel, which would otherwise return without drawing the new
        // amounts.
        g_fresh = true;
        m_shown = prize;
        // From here the new prize is the one the next draw's unlocks are measured against.
        ZhaocaimaoSystem::setLastcashforlock(ZhaocaimaoSystem::values().lastcash);
        updatelabel();
        ZhaocaimaoGetGemPanel::open();
    }));
    root->runAction(std::make_shared<engine::Sequence>(std::move(steps)));
}

// Redraws the cost, the diamonds owned, the draws left and the event's times. It runs on each tick
// and at the end of a win animation.
void ZhaocaimaoPanel::updatelabel() {
    ZhaocaimaoPanel* p = instance();
    if (!p || !g_fresh) return;
    const auto& v = ZhaocaimaoSystem::values();
    engine::Node* middle = p->getChild("middle");
    setText(at(middle, "cost"), lang("panel_zhaocaimao_comment_1"));
    setText(at(middle, "txt_gem"), std::to_string(v.cost));
    setText(at(middle, "own"), lang("panel_zhaocaimao_comment_2"));
    Amount::set(at(middle, "txt_own"), std::to_string(PlayerOptData::getCash()));
    if (engine::Node* count = at(middle, "count")) {
        // The coloured text is built anew on each call; without this the blocks would pile up
        // second by second.
        count->removeAllChildren();
        auto block = ColorLabel::create(300, 26, 20);
        block->addString(lang("panel_zhaocaimao_comment_3"), "", kWhite);
        block->addString(std::to_string(v.count), "", engine::Color3B{0, 255, 0});
        block->addString(lang("panel_zhaocaimao_comment_4"), "", kWhite);
        block->layer()->setName("count_text");
        count->addChild(block->layer());
    }
    engine::Node* up = p->getChild("up");
    setText(at(up, "huodong"), lang("panel_zhaocaimao_comment_7"));
    const auto fill = [](engine::Node* holder, const std::string& text) {
        if (!holder) return;
        holder->removeAllChildren();
        auto block = ColorLabel::create(360, 24, 18);
        block->addString(text, "", kWhite);
        block->layer()->setName("text");
        holder->addChild(block->layer());
    };
    fill(at(up, "txt_huodong"), YYActivitySystem::getActivityDateString(ModelManager::getModelDataByID(YYActivitySystem::ZHAOCAIMAO)));
    setText(at(up, "shengyu"), lang("panel_zhaocaimao_comment_8"));
    fill(at(up, "txt_shengyu"), YYActivitySystem::drawTimeLeftText(YYActivitySystem::ZHAOCAIMAO));
    // With no draws left, the cost is hidden and the draw button is greyed, disabled and stripped
    // of its glow.
    if (v.count == 0) {
        for (const char* n : {"cost", "gem", "txt_gem", "bg"}) show(at(middle, n), false);
        engine::Node* bottom = p->getChild("bottom");
        if (auto* b = dynamic_cast<engine::Button*>(at(at(bottom, "btn_red_2"), "btn_red"))) {
            b->setImages("#Normal-discharge-red-button_03.png", "#Discharge-press-the-red-button_03.png",
                         "#the_gray_button.png");
            b->setEnabled(false);
            b->setColor({140, 140, 140});
        }
        show(at(bottom, "btn_effect"), false);
    }
}

// Handles a draw's result code. Code 0 plays the animation if the screen is open; 2 to 4 toast
// with or without it, and other codes pass silently.
void ZhaocaimaoPanel::Wind_Words(int code) {
    switch (code) {
        case 0:
            if (instance()) instance()->playWinAnimation();
            break;
        case 2: GlobalSystem::toastKey("panel_zhaocaimao_txt_wind_2"); break;
        case 3: GlobalSystem::toastKey("panel_zhaocaimao_txt_wind_1"); break;
        case 4: GlobalSystem::toastKey("panel_zhaocaimao_txt_wind_3"); break;
        default: break;
    }
}

// The strips, flames and chains belong to the layout's node tree. Clearing the pointers makes
// position, chainShown and flameShown answer 0 or false once the screen has closed.
void ZhaocaimaoPanel::closing() {
    m_wheels = {};
    for (auto& c : m_chains) c = nullptr;
}

// --- the rules popup and the result popup ------------------------------------------------------

ZhaocaimaoDescPanel::ZhaocaimaoDescPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
    setText(need("comment_title"), lang("panel_zhaocaimao_desc_title"));
    for (int i = 1; i <= 3; ++i)
        setText(need("txt_comment_" + std::to_string(i)), lang("panel_zhaocaimao_desc_comment_" + std::to_string(i)));
}

ZhaocaimaoGetGemPanel::ZhaocaimaoGetGemPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_guard_oilfield/panel_guard_oilfield"}) {
    engine::Node* red = need("btn_red");
    setText(at(red, "txt_name"), lang("panel_zhaocaimao_get_gem_1"));
    onClicked(dynamic_cast<engine::Button*>(at(red, "btn_red")), [this] { closePanel(); });
    setText(need("comment_1"), lang("panel_zhaocaimao_get_gem_2"));
    // Both amounts are read once, as the popup is built, so the system must hold the draw's values
    // before it opens.
    setText(need("txt_gem_old"), std::to_string(ZhaocaimaoSystem::values().gem));
    setText(need("comment_2"), lang("panel_zhaocaimao_get_gem_3"));
    Amount::set(need("txt_gem_new"), std::to_string(ZhaocaimaoSystem::getCash()));
    showParticle();
}

void ZhaocaimaoGetGemPanel::showParticle() {
    engine::Node* root = layout();
    if (!root) return;
    auto particle = GlobalSystem::addParticial("zhaocaimao");
    if (!particle) return;
    particle->setName("particle");
    particle->setPosition(0, 100);
    // The effect removes itself after 5 s, even if the popup stays open longer.
    particle->runAction(engine::Sequence::create(engine::DelayTime::create(5), engine::RemoveSelf::create()));
    root->addChild(particle);
}
