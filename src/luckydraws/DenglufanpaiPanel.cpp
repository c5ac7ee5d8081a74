/*
 * Draws the card-flip screen from the state that DenglufanpaiSystem keeps, and sends flips and
 * claims back through it. The constructor sets the fixed texts and draws all cards; after that the
 * tick row calls freshlabel for the texts that change with time and for the claim button. A flip's
 * reply enters through LoginPokerAction, which redraws the cards, plays the turn of today's card
 * and shows its number when the turn ends. The static entry points do nothing to a closed screen.
 */
#include "luckydraws/DenglufanpaiPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Label.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/Toasts.h"
#include "luckydraws/DenglufanpaiPopups.h"
#include "luckydraws/DenglufanpaiSystem.h"
#include "ships/ShipViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/TouchRules.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

using Config_LocaleText::lang;
using namespace ShipViews;
using DenglufanpaiSystem::DAYS;

namespace {

constexpr engine::Color3B kGreen{102, 255, 102};
constexpr engine::Color3B kGrey{100, 100, 100};
constexpr engine::Color3B kOwn{255, 255, 255};

std::string cfg(std::string_view v) { return std::string(v); }

// Puts the picture of the day on a card's back. The placeholder size is given before the sprite
// goes into the node.
void dayImage(engine::Node* tian, int day) {
    if (!tian) return;
    auto img = FileManager::loadImg("denglufanpai_" + std::to_string(day) + ".png");
    sizePlaceholder(img.get(), {60, 30});
    replaceIn(tian, img.sprite);
}

// A block of runs in the holder, emptied first, its left edge at the holder.
void runs(engine::Node* holder, const std::vector<std::pair<std::string, engine::Color3B>>& pieces) {
    // Emptying the holder first matters because freshlabel calls this again and again; otherwise
    // the blocks would pile up on each other.
    if (!holder) return;
    holder->removeAllChildren();
    auto block = ColorLabel::create(540, 25, 22);
    for (const auto& [text, colour] : pieces) block->addString(text, cfg(Config::RES_FONT_UI_PATH), colour);
    holder->addChild(block->layer());
}

}  // namespace

void DenglufanpaiPanel::load() {
    SinglePanel::load();
    // The row stays registered whether or not the screen is open, which is why freshlabel begins
    // with a check for an instance.
    MainSystem::setTickRow("DenglufanpaiPanel.freshlabel", [] { freshlabel(); });
}

engine::Node* DenglufanpaiPanel::card(int day) const { return at(getChild("middle"), "item_" + std::to_string(day)); }
engine::Node* DenglufanpaiPanel::effect(int day) const {
    return at(at(getChild("middle"), "effectlayer"), "item_" + std::to_string(day));
}

DenglufanpaiPanel::DenglufanpaiPanel() : SinglePanel(LAYOUT) {
    m_record = ModelManager::getModelDataByID(YYActivitySystem::DENGLUFANPAI);
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    engine::Node* up = need("up");
    engine::Node* bottom = need("bottom");
    setText(at(bottom, "comment"), lang("panel_denglufanpai_4"));
    setText(at(bottom, "comment_2"), lang("panel_denglufanpai_16"));
    setText(at(up, "txt_shuoming"), lang("panel_zhaocaimao_comment_5"));
    setText(at(up, "txt_shuoming_line"), lang("panel_zhaocaimao_comment_6"));
    toolkit::onTouchBegan(at(up, "txt_shuoming"), guard([] { DenglufanpaiDescPanel::open(); }));
    GuiManager::addResource({cfg(Config::RES_ZHAOCAIMAO_PATH) + "zhaocaimaogem"});
    // With loop values of 1.0 and 0.95 the two gems don't run in step.
    const double loops[] = {1.0, 0.95};
    for (int g = 1; g <= 2; ++g)
        if (engine::Node* holder = need("gem_" + std::to_string(g))) {
            auto gem = engine::FrameAnimation::create("zhaocaimaogem_", 1, 16, loops[g - 1], engine::FrameAnimation::Mode::Forever);
            sizePlaceholder(gem.get(), {40, 40});
            replaceIn(holder, gem);
        }

    engine::Node* claim = at(bottom, "btn_jinbi");
    if (auto* btn = toolkit::findWidget<engine::Button>(claim, "btn"))
        onClicked(btn, [] { DenglufanpaiSystem::DceLoginPokerFinal(); });
    show(at(claim, "effect"), false);
    const auto& s = DenglufanpaiSystem::getData();
    // The caption has three cases. Before day 8 it gives the days left, on day 8 with the card
    // unturned it takes the claim text, and with the card turned it is left to freshlabel, which
    // writes the caption in that case alone.
    if (s.today != DAYS)
        setText(claim, "txt_name", lang("panel_denglufanpai_btn_4", YYActivitySystem::timeLeft(YYActivitySystem::DENGLUFANPAI).days));
    else if (!s.todayhaspoker)
        setText(claim, "txt_name", lang("panel_denglufanpai_btn_1"));
    drawCards(false);
    freshlabel();
}

// Turns a card face up at once, without animation: the number goes in, the day picture goes out,
// and bg_2 replaces bg_1. Old children of the number node are removed first, so a second call for
// the same day leaves one label.
void DenglufanpaiPanel::setNumber(int day, int value) {
    engine::Node* c = card(day);
    engine::Node* num = at(c, "num");
    if (num) {
        num->removeAllChildren();
        auto label = engine::BitmapLabel::create(std::to_string(value), cfg(Config::RES_PATH) + "fnt/zhaocaifnt.fnt");
        label->setName("number");
        label->setAnchorPoint({0, 0.5f});
        label->setScale(0.6f);
        num->addChild(label);
        num->setVisible(true);
    }
    if (engine::Node* tian = at(c, "tian")) tian->removeAllChildren();
    show(at(c, "bg_2"), true);
    show(at(c, "bg_1"), false);
}

// Draws in two modes. With afterFlip false each card gets its full look. With afterFlip true the
// pictures and backgrounds of unturned cards stay as they are, and today's number is held back,
// because LoginPokerAction reveals it after the turn.
void DenglufanpaiPanel::drawCards(bool afterFlip) {
    const auto& s = DenglufanpaiSystem::getData();
    for (int day = 1; day <= DAYS; ++day) {
        engine::Node* c = card(day);
        if (!c) continue;
        engine::Node* fx = effect(day);
        if (fx) fx->removeAllChildren();
        // Every card loses its touch handler here, and only today's unturned card gets one back
        // below. After a flip none does, so the same card can't be touched again during its turn.
        c->setTouchHandler(nullptr);
        show(at(c, "frame"), false);
        // The highlight around today's card: without its art, no plate over the card.
        if (auto* frame = dynamic_cast<engine::Sprite*>(at(c, "frame"))) frame->setEffect(true);
        // Days still to come are greyed and show the gem; the continue keeps them from the colour,
        // number and touch steps below.
        if (day > s.today) {
            if (!afterFlip) {
                dayImage(at(c, "tian"), day);
                show(at(c, "bg_1"), true);
                show(at(c, "bg_2"), false);
            }
            c->setColor(kGrey);
            show(at(c, "gem"), true);
            continue;
        }
        c->setColor(kOwn);
        show(at(c, "gem"), false);
        // num gives -1 both for an unturned card and for a day the server sent no number for, so a
        // missed day shows its day picture in full colour.
        const bool turned = s.num(day) != -1;
        if (afterFlip) {
            if (turned && day != s.today) setNumber(day, s.num(day));
        } else if (turned) {
            setNumber(day, s.num(day));
        } else {
            dayImage(at(c, "tian"), day);
            show(at(c, "bg_1"), true);
            show(at(c, "bg_2"), false);
        }
        // Both the day and todayhaspoker are checked, so the pulse, frame, gem and touch go to one
        // card at most, and to none once today's card is turned.
        if (!afterFlip && day == s.today && !s.todayhaspoker) {
            if (fx) {
                GuiManager::addResource({cfg(Config::UI_PATH) + "panel_denglufanpai/denglufanpai_pai"});
                auto pulse = engine::FrameAnimation::create("fanpaipai_", 1, 10, 0.5, engine::FrameAnimation::Mode::Forever);
                sizePlaceholder(pulse.get(), {110, 150});
                pulse->setName("pulse");
                pulse->setEffect(true);
                pulse->setPosition(0, 5);
                fx->addChild(pulse);
            }
            show(at(c, "frame"), true);
            show(at(c, "gem"), true);
            toolkit::onTouchBegan(c, guard([] { DenglufanpaiSystem::DceLoginPokerAction(); }));
        }
    }
}

void DenglufanpaiPanel::LoginPokerAction() {
    DenglufanpaiPanel* p = instance();
    if (!p) return;
    // Redrawn before the checks below, so the old pulse and the touch handler are gone even when
    // no turn is played.
    p->drawCards(true);
    const auto& s = DenglufanpaiSystem::getData();
    // The flip's reply stores only the diamonds. The turn therefore plays only if a card state
    // with todayhaspoker set is already stored, and the range check keeps the day within the eight
    // cards.
    if (!s.todayhaspoker || s.today < 1 || s.today > DAYS) return;
    const int day = s.today;
    engine::Node* c = p->card(day);
    if (!c) return;
    if (engine::Node* tian = at(c, "tian")) tian->removeAllChildren();
    // The reply handler has just lowered the overlay; it goes up again for the length of the turn
    // and comes down in the callback below.
    LoadingFrame_NoImg_Show();
    // All parts of the card are hidden so that the skeleton alone is seen. setNumber later brings
    // back the number and bg_2.
    for (const char* n : {"bg_2", "bg_1", "num", "tian", "gem", "frame"}) show(at(c, n), false);
    if (engine::Node* fx = p->effect(day)) {
        auto turn = engine::SkeletonNode::create(cfg(Config::UI_PATH) + "panel_denglufanpai/fanpai.xml", "fanpai_m1");
        turn->setName("turn");
        turn->play("normal", 1);
        fx->addChild(turn);
    }
    // The wait runs on the card itself. When it ends, the skeleton is removed and the number is
    // read from the state at that moment, not from the time of the reply; the day is captured, so
    // the same card is finished even if the state's day has moved on.
    c->runAction(engine::Sequence::create(
        engine::DelayTime::create(TURN_SECONDS), engine::CallFunc::create(p->guard([p, day] {
            if (engine::Node* fx = p->effect(day)) fx->removeAllChildren();
            p->setNumber(day, DenglufanpaiSystem::getData().num(day));
            show(at(p->card(day), "gem"), false);
            GlobalSystem::toastKey("panel_denglufanpai_11", DenglufanpaiSystem::getPokerActionData());
            LoadingFrame_NoImg_Hide();
        }))));
}

void DenglufanpaiPanel::freshlabel() {
    DenglufanpaiPanel* p = instance();
    if (!p) return;
    engine::Node* up = p->getChild("up");
    runs(at(up, "huodong"), {{lang("panel_denglufanpai_9") + (p->m_record ? YYActivitySystem::getActivityDateString(*p->m_record) : ""), kGreen}});
    const auto left = YYActivitySystem::timeLeft(YYActivitySystem::DENGLUFANPAI);
    runs(at(up, "shengyu"), {{lang("panel_denglufanpai_10") + std::to_string(left.days) + lang("panel_luckgirl_txt_comment_19") +
                                  std::to_string(left.hours) + lang("panel_luckgirl_txt_comment_20") +
                                  std::to_string(left.minutes) + lang("panel_luckgirl_txt_comment_21") +
                                  std::to_string(left.seconds) + lang("panel_luckgirl_txt_comment_22"),
                              kGreen}});
    const auto& s = DenglufanpaiSystem::getData();
    const long long amount = DenglufanpaiSystem::prizeAmount(s);
    engine::Node* bottom = p->getChild("bottom");
    // Day 8 alone is not enough: until its card is turned the prize line shows a question mark and
    // the button stays disabled.
    const bool day8 = s.today == DAYS && s.todayhaspoker;
    setText(at(bottom, "txt_jinbi"), day8 ? lang("panel_denglufanpai_7", amount) : lang("panel_denglufanpai_7", "?"));
    engine::Node* claim = at(bottom, "btn_jinbi");
    bool enabled = false, pulse = false;
    if (day8 && !s.hasgetfinal) {
        setText(claim, "txt_name", lang("panel_denglufanpai_btn_1"));
        // An amount of 0 on day 8 means there is nothing to claim, for instance after a missed
        // day, so the button keeps the claim text but can't be pressed and doesn't pulse.
        enabled = pulse = amount != 0;
    } else if (day8) {
        setText(claim, "txt_name", lang("panel_denglufanpai_btn_3"));
    }
    RewardCell::setEnabled(at(claim, "btn"), enabled, "#Long-button-HUI.png");
    engine::Node* effect = at(claim, "effect");
    // The animation is added once and then only shown or hidden. Without the check for children
    // each tick would add another one on top.
    if (effect && pulse && effect->children().empty()) {
        GuiManager::addResource({cfg(Config::UI_PATH) + "panel_denglufanpai/denglufanpai_btn"});
        auto anim = engine::FrameAnimation::create("fanpaibtn_", 1, 10, 0.5, engine::FrameAnimation::Mode::Forever);
        sizePlaceholder(anim.get(), {200, 70});
        effect->addChild(anim);
    }
    show(effect, pulse);
}

void DenglufanpaiPanel::Wind_Words(int code) {
    if (code == 0) DenglufanpaiGetgoldPanel::open();
    else if (code == 1) GlobalSystem::toastKey("panel_denglufanpai_13");
}
