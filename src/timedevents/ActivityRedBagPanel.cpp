/*
 * Draws the four red envelopes from the server's list and asks the server to open the one that is
 * due. open() lets the constructor build the fixed parts, then passes the list to initData, which
 * keeps the day in g_day, turns the entries into Envelopes and has showRedBag paint them. A later
 * list can go straight to initData while the screen is open. The day decides which envelope is
 * active, for the drawing as well as for the request sent on a tap. A separate panel at the end
 * shows the gold and cash that were granted.
 */
#include "timedevents/ActivityRedBagPanel.h"

#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/ModelManager.h"
#include "frame/PlayFrames.h"
#include "frame/SpriteHelpers.h"
#include "frame/TimeText.h"
#include "ships/ShipViews.h"
#include "timedevents/ValentineRequests.h"
#include "timedevents/YYActivitySystem.h"
#include "toolkit/RulesPopup.h"

#include "timedevents.pb.h"

using Config_LocaleText::lang;
using namespace ShipViews;

namespace {

constexpr int kEventIndex = 25;

// The event day outlives the screen.
int g_day = 0;

}  // namespace

void ActivityRedBagPanel::load() {
    SinglePanel::load();
    // Clears the day left by an earlier session, as closing the screen doesn't.
    g_day = 0;
    ActivityRedBagShowPanel::load();
}

int ActivityRedBagPanel::currentDay() { return g_day; }

// The list is drawn only if a new screen was really created; an open one isn't redrawn from here.
void ActivityRedBagPanel::open(const BonusFlyList& list) {
    if (openOne()) initData(list);
}

ActivityRedBagPanel::ActivityRedBagPanel() : SinglePanel(LAYOUT, 0, {"paper_ship_item/paper_ship_item"}) {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    addDecorations();
    const auto record = ModelManager::getModelDataByID(kEventIndex);
    setText(need("comment_1"), record ? YYActivitySystem::getActivityDateString(*record) : std::string());
    setText(need("comment_2"), lang("panel_activity_red_bag_txt_2"));
    addRulesLink();
    for (int k = 1; k <= ENVELOPES; ++k) {
        engine::Node* panel = need("panel_" + std::to_string(k));
        // The button is wired once here, while initData decides at each redraw whether it can be
        // pressed. showRedBag enables it only on the day's envelope, so the handler needs no
        // envelope number: day 5 sends 1, the index from 0 of envelope 2.
        engine::Node* face = at(panel, "panel_2");
        // The tap reads the day at its moment: a redraw may have moved it.
        if (auto* b = dynamic_cast<engine::Button*>(at(at(face, "btn"), "btn_red")))
            onClicked(b, [] { SocketSender::GetBonusFlyRequestGift(g_day % 4); });
    }
}

// Fills four holders with looping animations. Each holder is emptied first so that animations
// don't pile up, and a holder missing from the layout is skipped.
void ActivityRedBagPanel::addDecorations() {
    const std::string ui(Config::UI_PATH);
    const std::string cat(Config::RES_ZHAOCAIMAO_PATH);
    struct Deco {
        const char* holder;
        std::string base;
        const char* prefix;
        int frames;
        double seconds;
        float rotation;
    };
    const Deco decos[] = {
        {"tx_1", ui + "panel_activity_red_bag/red_bag_tx", "red_bag_", 12, 1, 20},
        {"tx_2", ui + "panel_activity_red_bag/red_bag_tx", "red_bag_", 12, 1, -30},
        {"tx_3", cat + "zhaocaimaogem", "zhaocaimaogem_", 16, BattleSystem::PLAYFRAMES(), 0},
        {"tx_4", ui + "panel_activity_like_recharge/recharge_everyday_tx", "recharge_everyday_", 15, 1, 0},
    };
    for (const Deco& d : decos) {
        engine::Node* holder = need(d.holder);
        if (!holder) continue;
        holder->removeAllChildren();
        if (auto s = GlobalSystem::loopAnimationByPics(d.base, d.prefix, d.frames, d.seconds)) {
            s->setName("tx");
            s->setRotation(d.rotation);
            holder->addChild(s);
        }
    }
}

void ActivityRedBagPanel::addRulesLink() { ActivityYaoQingDescPanel::addLink(*this, layout(), 4, {360, 200}); }

// Adds whole days of 86400 seconds to the event's start, in 64 bits so the product can't overflow
// an int. The offset is looked up for the resulting moment, not for today. tm_mon counts from 0,
// hence the + 1. Without an event record the count runs from time 0.
ActivityRedBagPanel::Date ActivityRedBagPanel::getDateByday(int n) {
    const auto record = ModelManager::getModelDataByID(kEventIndex);
    const long long t = (record ? record->serverStart : 0) + static_cast<long long>(n) * 86400;
    const std::tm tm = GlobalSystem::serverWallTime(t + GlobalSystem::deviceOffset(t), 0);
    return {tm.tm_mon + 1, tm.tm_mday};
}

int ActivityRedBagPanel::getCurPanelIdByState(int state) {
    if (state >= 0 && state <= 4) return 2;
    return state == 5 ? 3 : 0;
}

// Works on the text, not on a number: "12345678" becomes "12345k", cut and not rounded, while the
// seven characters of "1234567" stay as they are.
std::string ActivityRedBagPanel::shortGold(const std::string& gold) {
    return gold.size() > 7 ? gold.substr(0, gold.size() - 3) + "k" : gold;
}

void ActivityRedBagPanel::initData(const BonusFlyList& list) {
    ActivityRedBagPanel* p = instance();
    if (!p) return;
    g_day = list.day();
    const int d = g_day;
    for (int k = 1; k <= ENVELOPES; ++k) {
        engine::Node* panel = p->getChild("panel_" + std::to_string(k));
        Envelope& e = p->m_envelopes[static_cast<std::size_t>(k - 1)];
        // Starts from defaults, so an envelope the list no longer covers keeps nothing from the
        // last redraw.
        e = Envelope{};
        // A list short of four envelopes leaves the missing ones out of sight.
        if (k > list.bounsdatalist_size()) {
            show(panel, false);
            continue;
        }
        const BonusFlyData& data = list.bounsdatalist(k - 1);
        e.state = data.state();
        e.showId = getCurPanelIdByState(e.state);
        // Days count from 0 and the envelopes take turns: on day 5, 5 % 4 + 1 makes envelope 2 the
        // day's one. State 3 takes that role away, which also disables its button.
        e.isShow = k == d % 4 + 1 && e.state != 3;
        e.gem = data.cash();
        e.gold = data.gold();
        // For envelope 2 these are 5 days and 1 day after the start, so filling and opening lie
        // four days apart.
        const Date open = getDateByday(k + 3), first = getDateByday(k - 1);
        e.mon = open.mon, e.day = open.day, e.oldmon = first.mon, e.oldday = first.day;
        // True from day 4, the first day on which an envelope (the first) reaches its opening
        // date.
        e.isFourdayLater = d + 1 > 4;
        // Days left until the opening date: on day 5 envelope 4 has 2 to go and envelope 2 has 0.
        e.lateDay = k + 3 - d;
        show(panel, e.showId != 0);
        p->showRedBag(panel, e);
        // The day's envelope is drawn at full size once openings have begun; the others stay at
        // 0.8.
        if (panel) panel->setScale(e.isShow && e.isFourdayLater ? 1.f : 0.8f);
    }
    // The day is shown counting from 1.
    setText(p->getChild("comment_3"), lang("panel_activity_red_bag_txt_15", d + 1));
}

// Paints one envelope. Both faces are hidden first and showId brings back one of them, so an
// envelope whose state has changed doesn't show two at once.
void ActivityRedBagPanel::showRedBag(engine::Node* panel, const Envelope& e) {
    engine::Node* half = at(panel, "panel_2");
    engine::Node* closed = at(panel, "panel_3");
    show(half, false);
    show(closed, false);
    if (e.showId == 2) {
        show(half, true);
        setText(at(half, "title"), lang("panel_activity_red_bag_txt_3", e.mon, e.day));
        setText(at(at(half, "gold"), "num"), shortGold(e.gold));
        setText(at(at(half, "gem"), "num"), std::to_string(e.gem));
        show(at(half, "comment"), false);
        engine::Node* btn = at(half, "btn");
        show(btn, true);
        // A wait still running comes before the state: the caption names the days left, and only
        // from the opening date on do states 4, 3 and 2 choose their own text.
        if (!e.isFourdayLater || e.lateDay > 0) setText(at(btn, "txt_name"), lang("panel_activity_red_bag_txt_14", e.lateDay));
        else if (e.state == 4) setText(at(btn, "txt_name"), lang("panel_reward_txt_comment_vip_5"));
        else if (e.state == 3) setText(at(btn, "txt_name"), lang("panel_mail_txt_porped"));
        else if (e.state == 2) setText(at(btn, "txt_name"), lang("panel_month_card_overDate"));
        auto* red = dynamic_cast<engine::Button*>(at(btn, "btn_red"));
        if (red) red->setDisabledImage("#receive_btn_gray" + std::string(Config::RES_FORMAT));
        // Gold arrives as text and counts as 0 if it isn't a number. An envelope without gems or
        // gold keeps its button disabled even on its day.
        const bool holds = e.gem > 0 || Convert::numberOr(e.gold, 0) > 0;
        const bool on = e.isShow && e.isFourdayLater && holds;
        if (red) red->setEnabled(on);
        if (btn) {
            // The old glow goes before a new one may be added, so redraws don't stack glows and a
            // button that is now off loses its own.
            if (engine::Node* old = btn->getChildByName("btn_tx")) old->removeFromParent();
            if (on)
                if (auto s = GlobalSystem::loopAnimationByPics(std::string(Config::RES_ZHAOCAIMAO_PATH) + "zhaocaimao_btn",
                                                               "zhaocaimao_btn_", 16, 1)) {
                    s->setName("btn_tx");
                    btn->addChild(s, -1);  // a glow behind the button, never over its caption
                }
        }
    } else if (e.showId == 3) {
        show(closed, true);
        engine::Node* c1 = at(closed, "comment_1");
        show(c1, true);
        show(at(closed, "comment_2"), false);
        // Closed face: the day's envelope names its first date once openings have begun and shows
        // a fixed text before that; the others give both dates.
        if (e.isShow)
            setText(c1, e.isFourdayLater ? lang("panel_activity_red_bag_txt_8", e.oldmon, e.oldday)
                                         : lang("panel_activity_red_bag_txt_7"));
        else
            setText(c1, lang("panel_activity_red_bag_txt_5", e.oldmon, e.oldday, e.mon, e.day));
    }
}

// Clears the envelopes only; g_day stays, so currentDay() still answers after the screen is gone.
void ActivityRedBagPanel::closing() {
    m_envelopes = {};
}

// --- the popup ---------------------------------------------------------------------------------

ActivityRedBagShowPanel::ActivityRedBagShowPanel(int cash, int gold)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_zhaocaimao/panel_zhaocaimao"}) {
    engine::Node* gem = need("gem");
    engine::Node* goldRow = need("gold");
    engine::Node* icon = at(at(gem, "gem"), "gem");
    // With no cash the gem row is reused for the gold, under the coin icon, so the top row isn't
    // left blank: (0, 500) shows one row with 500 coins. With cash that row shows the gems, and
    // the gold row appears only for an amount other than 0.
    if (cash == 0) {
        show(goldRow, false);
        show(gem, true);
        setFrame(icon, "#Gold-COINS.png");
        setText(at(gem, "num"), std::to_string(gold));
    } else {
        show(gem, true);
        setFrame(icon, "#gem.png");
        setText(at(gem, "num"), std::to_string(cash));
        show(goldRow, gold != 0);
        if (gold != 0) setText(at(goldRow, "num"), std::to_string(gold));
    }
    setText(need("comment_1"), lang("panel_activity_red_bag_txt_12"));
    engine::Node* red = need("btn_red");
    setText(at(red, "txt_name"), lang("BuyStageCountPanel_btn_confirm"));
    onClicked(dynamic_cast<engine::Button*>(at(red, "btn_red")), [this] { closePanel(); });
}
