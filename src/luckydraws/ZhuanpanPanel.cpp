/*
 * Draws the wheel screen and turns a spin's reply into motion. Picking a tab loads that wheel's
 * prize rows and sets the pointer upright; pressing the pointer asks ZhuanPanSystem for a spin,
 * and the reply comes back through wind_word to result, which queues the whole turn as one action
 * sequence. A separate fast timer reads the pointer's angle and lights the slot under it, so the
 * glow follows the motion without the sequence driving it. The countdown line runs from the tick
 * row that load sets.
 */
#include "luckydraws/ZhuanpanPanel.h"

#include "engine/Action.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/MainSystem.h"
#include "frame/Constants.h"
#include "frame/GuiManager.h"
#include "frame/PlayFrames.h"
#include "frame/Toasts.h"
#include "luckydraws/LuckyWheelRewardDataLib.h"
#include "player/ClientDropDataLib.h"
#include "ships/ShipViews.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivitySystem.h"
#include "welfare/RewardCell.h"

#include <cmath>

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr engine::Color3B kOrange{255, 153, 0};
constexpr engine::Color3B kBlue{0, 153, 255};

std::string cfg(std::string_view v) { return std::string(v); }

// Replaces what the holder shows with one text block made of coloured runs. Clearing the children
// first is what lets the countdown and the threshold line be redrawn without stacking; a missing
// holder is ignored.
void block(engine::Node* holder, float w, float h, const std::vector<std::pair<std::string, engine::Color3B>>& runs) {
    if (!holder) return;
    holder->removeAllChildren();
    auto b = ColorLabel::create(w, h, 18);
    for (const auto& [text, colour] : runs) b->addString(text, cfg(Config::RES_FONT_UI_PATH), colour);
    holder->addChild(b->layer());
}

// The count from the item lookup wins over the prize's own; when the lookup finds nothing, the
// name is empty and the prize's count is used. A count of 5 ends in "*5"; a count of 1 ends in
// "*1", except for gold and cash, which show the name alone.
std::string prizeToast(const ZhuanPanSystem::Prize& p) {
    const auto d = ActivityPanel::getItemByData(p.type, p.id, p.count);
    const std::string name = d ? d->name : "";
    const int count = d ? d->count : p.count;
    if (count > 1) return lang("panel_zhuanpan_txt_wind_5") + name + "*" + std::to_string(count);
    if (p.type == Constants::DROP_TYPE_GOLD || p.type == Constants::DROP_TYPE_CASH) return lang("panel_zhuanpan_txt_wind_5") + name;
    return lang("panel_zhuanpan_txt_wind_5") + name + "*1";
}

}  // namespace

void ZhuanpanPanel::load() {
    SinglePanel::load();
    MainSystem::setTickRow("ZhuanpanPanel.secondFresh", [] { secondFresh(); });
}

engine::Node* ZhuanpanPanel::pointer() const { return toolkit::findWidget(getChild("btn_zhuanpan"), "btn_zhuanpan"); }

ZhuanpanPanel::ZhuanpanPanel()
    : SinglePanel(LAYOUT, 0, {"panel_activty_gem/panel_activty_gem", "shop_goods/shop_goods", "panel_game_over/panel_game_over"}) {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    engine::Node* pay = need("btn_pay");
    if (pay) pay->setScale(0.8f);
    RewardCell::wireRecharge(*this, pay, lang("panel_activityGem_btn_pay"));
    const char* tabs[] = {"panel_zhuanpan_btn_qingtong", "panel_zhuanpan_btn_baiyin", "panel_zhuanpan_btn_huangjin"};
    for (int w = 1; w <= 3; ++w) {
        engine::Node* tab = need("btn_" + std::to_string(w));
        setText(tab, "txt_name", lang(tabs[w - 1]));
        // w is captured by value because the loop variable is gone by the time the tab is clicked.
        onClicked(toolkit::findWidget<engine::Button>(tab, "btn_type"), [this, w] { selectWheel(w); });
    }
    const auto record = ModelManager::getModelDataByID(YYActivitySystem::ZHUANPAN);
    engine::Node* top = need("top_txt");
    block(at(top, "txt_1"), 310, 20,
          {{lang("panel_zhuanpan_comment_1"), kBlue}, {record ? YYActivitySystem::getActivityDateString(*record) : "", kWhite}});
    setText(at(need("bottom_txt"), "txt_title"), lang("panel_zhuanpan_bottom_title"));
    // The slots' glows, only the highlighted one visible. Without the glow's pictures a missing
    // effect draws nothing, so a plain frame around the slot stands for it: the slot the pointer
    // stops on, the prize, still shows.
    GuiManager::addResource({cfg(Config::RES_BASE_PATH) + "activity_goods"});
    const bool glowDrawn = engine::SpriteFrameCache::instance().getSpriteFrame("activity_goods_001.png") != nullptr;
    engine::Node* list = need("zhuanpan_list");
    for (int k = 1; k <= SLOTS; ++k)
        if (engine::Node* slot = at(list, "item_" + std::to_string(k)), *fx = at(slot, "effect"); fx) {
            fx->removeAllChildren();
            if (glowDrawn) {
                auto glow = engine::FrameAnimation::create("activity_goods_", 1, 15, BattleSystem::PLAYFRAMES(),
                                                           engine::FrameAnimation::Mode::Forever);
                sizePlaceholder(glow.get(), {110, 110});
                fx->addChild(glow);
            } else {
                const engine::Node* picture = at(slot, "item_img");
                // The frame becomes a child of the effect node, so the picture's position is taken
                // relative to that node.
                fx->addChild(picture ? RewardCell::highlightFrame(picture->contentSize(), picture->position() - fx->position())
                                     : RewardCell::highlightFrame(fx->contentSize(), {0, 0}));
            }
            // The glows start hidden; from here on tick decides which one shows.
            fx->setVisible(false);
        }
    selectWheel(1);
    lights(false);
    // Runs every 0.01 s so that the glow keeps up with the fast turns. The callback holds this
    // panel's pointer, so closing has to unschedule it.
    m_timer = engine::Director::instance().scheduler().schedule(
        [this](double) {
            if (instance() == this) tick();
        },
        0.01);
    secondFresh();
}

// Sets m_wheel before showWheel, which reads it for the prizes, the threshold and the text. The
// selected tab's button is disabled, so clicking it again does not reload the wheel.
void ZhuanpanPanel::selectWheel(int w) {
    m_wheel = w;
    for (int k = 1; k <= 3; ++k) {
        engine::Node* tab = getChild("btn_" + std::to_string(k));
        setColor(at(tab, "txt_name"), k == w ? kOrange : kWhite);
        RewardCell::setEnabled(at(tab, "btn_type"), k != w, "#zhuanpan_btn_light.png");
    }
    showWheel();
}

void ZhuanpanPanel::showWheel() {
    const LuckyWheelRewardRow* tier = LuckyWheelRewardDataLib::getDataByid(m_wheel);
    // result later looks up the prize in the rows of this id, so it must stay that of the wheel on
    // display. A wheel without a row gets 0, and its threshold line shows 0 too.
    m_dropid = tier ? tier->dropid : 0;
    const auto rows = ClientDropDataLib::getDataListByid(m_dropid);
    engine::Node* list = getChild("zhuanpan_list");
    // Bounded by the slots as well as by the rows, so a longer list is cut at ten and a shorter
    // one is not read past its end. Slots count from 1, rows from 0.
    for (int k = 1; k <= SLOTS && k <= static_cast<int>(rows.size()); ++k) {
        engine::Node* slot = at(list, "item_" + std::to_string(k));
        if (!slot) continue;
        slot->setScale(0.7f);
        const auto& r = rows[static_cast<std::size_t>(k - 1)];
        if (auto d = ActivityPanel::getItemByData(r.type, r.item, r.count)) RewardCell::draw(slot, *d);
    }
    setText(need("txt_btn_zhuanpan"), lang("panel_zhuanpan_btn_zhuanpan"));
    if (auto* p = dynamic_cast<engine::Button*>(pointer())) {
        // The handler reads m_wheel at the click, so it spins the wheel selected at that moment.
        onClicked(p, [this] { ZhuanPanSystem::Choujiang(m_wheel); });
        // The spin is made of relative turns, so the pointer has to start at 0 for the last turn
        // to end on the prize.
        p->setRotation(0);
    }
    // Indexed by m_wheel - 1, so m_wheel must stay within 1 to 3.
    const char* keys[] = {"panel_zhuanpan_bottom_txt_3", "panel_zhuanpan_bottom_txt_4", "panel_zhuanpan_bottom_txt_5"};
    block(at(getChild("bottom_txt"), "txt_label"), 120, 115,
          {{lang("panel_zhuanpan_bottom_txt_1"), kWhite},
           {std::to_string(tier ? tier->rechargeCount : 0), kOrange},
           {lang(keys[m_wheel - 1]), kWhite}});
}

// Slot k is centred on 36 * (k - 1) degrees and reaches 18 to either side, its upper edge
// included. The floor brings whole turns and negative angles into 0 to 360 first: 4392 becomes 72,
// slot 3, and -36 becomes 324, slot 10. Slot 1 straddles 0, from above 342 round to 18, so it is
// tested apart.
int ZhuanpanPanel::slotOf(float degrees) {
    const double r = degrees - 360.0 * std::floor(degrees / 360.0);
    if (r <= 18 || r > 342) return 1;
    for (int k = 2; k <= SLOTS; ++k)
        if (r > 36.0 * k - 54 && r <= 36.0 * k - 18) return k;
    return 1;
}

// Reads the answer back from the nodes' visibility, so it tells what the last tick showed and not
// where the pointer is now.
int ZhuanpanPanel::lit() const {
    engine::Node* list = getChild("zhuanpan_list");
    for (int k = 1; k <= SLOTS; ++k)
        if (engine::Node* fx = at(at(list, "item_" + std::to_string(k)), "effect"); fx && fx->isVisible()) return k;
    return 0;
}

void ZhuanpanPanel::tick() {
    engine::Node* p = pointer();
    if (!p) return;
    const int slot = slotOf(p->rotation());
    engine::Node* list = getChild("zhuanpan_list");
    // Sets all ten slots on each pass, so the previous glow goes out as the next one comes on.
    for (int k = 1; k <= SLOTS; ++k) show(at(at(list, "item_" + std::to_string(k)), "effect"), k == slot);
}

void ZhuanpanPanel::lights(bool quick) {
    engine::Node* holder = getChild("zhuanpan_light");
    if (!holder) return;
    // Removes the running animation first, so the slow lights (1.0) and the quick ones (0.2) do
    // not play on top of each other.
    holder->removeAllChildren();
    GuiManager::addResource({cfg(Config::UI_PATH) + "panel_zhuanpan/zhuanpan"});
    auto a = engine::FrameAnimation::create("light_action_", 1, 4, quick ? 0.2 : 1.0, engine::FrameAnimation::Mode::Forever);
    sizePlaceholder(a.get(), {420, 420});
    holder->addChild(a);
}

void ZhuanpanPanel::wind_word(int res, const std::optional<ZhuanPanSystem::Prize>& prize) {
    if (res == 0) {
        if (!instance() || !prize) {
            // Nothing to turn to: no screen, or a success without its prize.
            LoadingFrame_NoImg_Hide();
            return;
        }
        instance()->result(*prize);
        return;
    }
    LoadingFrame_NoImg_Hide();
    // Codes 1 to 4 have texts of their own, numbered by the code; any other refusal falls back to
    // text 8.
    const char* key = res >= 1 && res <= 4 ? nullptr : "panel_zhuanpan_txt_wind_8";
    GlobalSystem::toast(key ? lang(key) : lang("panel_zhuanpan_txt_wind_" + std::to_string(res)));
}

void ZhuanpanPanel::result(const ZhuanPanSystem::Prize& prize) {
    const auto rows = ClientDropDataLib::getDataListByid(m_dropid);
    int slot = 0;
    // Type, id and count must all match, since one item may stand on several slots in different
    // amounts. The first match wins, and row 0 is slot 1, which leaves 0 free to mean "not found".
    for (std::size_t i = 0; i < rows.size() && !slot; ++i)
        if (rows[i].type == prize.type && rows[i].item == prize.id && rows[i].count == prize.count) slot = static_cast<int>(i) + 1;
    if (slot == 0) {
        // A prize that is on none of this wheel's slots: announce it without pretending the
        // pointer landed on something else.
        LoadingFrame_NoImg_Hide();
        GlobalSystem::toast(prizeToast(prize));
        return;
    }
    engine::Node* p = pointer();
    if (!p) return;
    // Stays set until the sequence's last step clears it, about 8.1 s later: 0.3 s of waiting, 6.3
    // s of fixed steps and 1.5 s for the final turn.
    m_spinning = true;
    std::vector<engine::FiniteActionPtr> steps;
    steps.push_back(engine::DelayTime::create(WAIT));
    steps.push_back(engine::CallFunc::create(guard([this] {
        LoadingFrame_NoImg_Hide();
        LoadingFrame_NoImg_Show();
        lights(true);
    })));
    // The fixed steps add up to 4320 degrees, twelve full turns, so they bring the pointer back to
    // the angle it started from. Changing one of them needs a sum that is still a multiple of 360,
    // or the final turn misses the prize.
    for (std::size_t i = 0; i < std::size(STEP_SECONDS); ++i) steps.push_back(engine::RotateBy::create(STEP_SECONDS[i], STEP_DEGREES[i]));
    // Slots are 36 degrees apart: slot 1 needs no further turn, slot 4 needs 108 degrees. The step
    // takes the same time for either.
    steps.push_back(engine::RotateBy::create(FINAL_SECONDS, static_cast<float>(slot - 1) * 36.f));
    // The prize is captured by value because the reference given to result does not last until the
    // turn ends. The toast waits for this step so that it does not give the prize away early.
    steps.push_back(engine::CallFunc::create(guard([this, prize] {
        m_spinning = false;
        lights(false);
        LoadingFrame_NoImg_Hide();
        GlobalSystem::toast(prizeToast(prize));
    })));
    p->runAction(std::make_shared<engine::Sequence>(std::move(steps)));
}

void ZhuanpanPanel::secondFresh() {
    // The tick row keeps calling after the screen has closed, so a missing instance is a normal
    // case here.
    if (!instance()) return;
    const auto t = YYActivitySystem::timeLeft(YYActivitySystem::ZHUANPAN);
    block(at(instance()->getChild("top_txt"), "txt_2"), 310, 20,
          {{lang("panel_zhuanpan_comment_2"), kBlue},
           {std::to_string(t.days) + lang("panel_zhuanpan_comment_3") + std::to_string(t.hours) + lang("panel_zhuanpan_comment_4") +
                std::to_string(t.minutes) + lang("panel_zhuanpan_comment_5") + std::to_string(t.seconds) +
                lang("panel_zhuanpan_comment_6"),
            kWhite}});
}

void ZhuanpanPanel::closing() {
    m_dropid = 0;
    // A handle of 0 means no timer. Resetting it below keeps a second call from unscheduling the
    // same handle again.
    if (m_timer) engine::Director::instance().scheduler().unschedule(m_timer);
    m_timer = 0;
}
