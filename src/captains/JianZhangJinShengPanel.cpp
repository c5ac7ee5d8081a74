/*
 * Shows what the next promotion of a captain brings and costs, and sends the request. ResetData()
 * fetches the record and row, update() draws from them, and press() checks pieces and gold before
 * asking for the promotion. The answer comes back through Wind_Words(), which on success fetches,
 * redraws and flashes in that order.
 */
#include "captains/JianZhangJinShengPanel.h"

#include "captains/CaptainViews.h"
#include "captains/JianZhangDescPanel.h"
#include "captains/JianZhangSystem.h"
#include "engine/Action.h"
#include "engine/Widgets.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Convert.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "ships/BuffSystem.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;
using namespace CaptainViews;

// An id without a captain row opens nothing.
void JianZhangJinShengPanel::open(int captainId) {
    if (!CaptainDataLib::getDataBtId(captainId)) return;
    openOne(captainId);
}

// Result codes 0 to 5 map to the texts 1 to 6, so code 0 shows wind_1; other codes are ignored.
// Code 0 is the success: ResetData() has to come before update(), or the screen would be drawn
// from the record fetched earlier. With the screen closed, just the toast appears.
void JianZhangJinShengPanel::Wind_Words(int res) {
    if (res < 0 || res > 5) return;
    GlobalSystem::toastKey("panel_jianzhang_jinsheng_wind_" + std::to_string(res + 1));
    if (JianZhangJinShengPanel* p = instance(); res == 0 && p) {
        p->ResetData();
        p->update();
        p->texiao();
    }
}

JianZhangJinShengPanel::JianZhangJinShengPanel(int captainId)
    : SinglePanel(LAYOUT, 0, {"panel_shiptransform/panel_shiptransform", "panel_person_inf/panel_person_inf"}),
      m_id(captainId) {
    // Comes first because the card and update() below both need m_row.
    ResetData();
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    engine::Node* button = need("btn_upgrade");
    setText(button, "txt_name", lang("panel_jianzhang_jinsheng_btn"));
    onClicked(toolkit::findWidget<engine::Button>(button, "btn_red"), [this] { press(); });
    onClicked(toolkit::findWidget<engine::Button>(need("bottom"), "btn"), [] { JianZhangDescPanel::open(); });
    // The whole card is filled here once; update() afterwards renews its rank text and colour.
    if (m_row) fillBigCard(need("left"), *m_row, m_record ? m_record->rank() : 1, m_record ? m_record->level() : 1);
    m_bar = engine::ProgressBar::create(std::string(Config::UI_PATH) + "panel_person_inf/vip_privilege_lv_bg_up.png");
    sizePlaceholder(m_bar.get(), {220, 18});
    replaceIn(at(at(need("bottom"), "slider"), "slider"), m_bar);
    update();
}

// Without a record the row comes from the captain table, so the screen can still be drawn, with
// the button off and rank and level at 1.
void JianZhangJinShengPanel::ResetData() {
    m_record = JianZhangOptData::getDataById(m_id);
    m_row = m_record ? m_record->baseData : CaptainDataLib::getDataBtId(m_id);
}

// Reports the first obstacle it meets: no further promotion, too few pieces, too little gold.
// Nothing is deducted here; rank and costs change on screen after the answer arrives.
void JianZhangJinShengPanel::press() {
    if (!m_record || !m_row) return;
    const int rank = m_record->rank();
    const auto cost = CaptainRules::promoteSoulCost(*m_row, rank);
    if (!cost) return GlobalSystem::toastKey("panel_jianzhang_jinsheng_wind_4");
    if (JianZhangOptData::pieces(m_row->pieceId) < *cost) return GlobalSystem::toastKey("panel_jianzhang_jinsheng_wind_8");
    // A missing or unreadable gold cost counts as 0.
    const long long gold = Convert::asWhole(captainEntry(m_row->promoteCostGold, rank).value_or(0)).value_or(0);
    if (PlayerOptData::getGold() < gold) return GlobalSystem::toastKey("panel_jianzhang_jinsheng_wind_9");
    JianZhangSystem::DcePromoteCaptain(m_id);
}

void JianZhangJinShengPanel::update() {
    if (instance() != this || !m_row) return;
    const CaptainRow& row = *m_row;
    const int rank = m_record ? m_record->rank() : 1;
    const int level = m_record ? m_record->level() : 1;
    setButtonEnabled(toolkit::findWidget(getChild("btn_upgrade"), "btn_red"), m_record != nullptr);
    engine::Node* left = need("left");
    setText(left, "txt_junxian", rankName(rank));
    setColor(at(left, "txt_junxian"), rankColour(rank));
    engine::Node* right = need("right");
    putNameLine(at(right, "title"), row, rank);
    // This optional decides the whole layout. It is empty without a record or when there is no
    // cost for this rank, and then the arrow, the bonus, the gains and the gold price are dropped.
    const auto cost = m_record ? CaptainRules::promoteSoulCost(row, rank) : std::nullopt;
    setText(right, "comment_6", lang("panel_jianzhang_upgrade_comment_6"));
    if (cost) {
        auto block = putRuns(at(right, "value_6"), {{rankName(rank), rankColour(rank)}});
        addArrow(*block);
        block->addString("  " + rankName(rank + 1), std::string(Config::RES_FONT_UI_PATH), rankColour(rank + 1));
    } else {
        putRuns(at(right, "value_6"), {{rankName(rank), rankColour(rank)}});
    }
    setText(right, "comment_7", lang("panel_jianzhang_jinsheng_comment_1"));
    // The entry at the current rank belongs to the next one: at rank 2, entry 2 is the bonus
    // gained with rank 3.
    const auto kind = captainEntry(row.promoteType, rank);
    const bool bonus = kind && cost;
    show(at(right, "comment_7"), bonus);
    show(at(right, "value_7"), bonus);
    if (bonus) {
        const int k = Convert::asInt(*kind).value_or(0);
        const auto name = BuffSystem::getBuffNameById(k);
        const double value = JianZhangSystem::getBuffValue(k, captainEntry(row.promoteValue, rank).value_or(0));
        putRuns(at(right, "value_7"), {{(name ? name->name : std::string()) + "+" + CaptainRules::valueText(value) + "%", kWhite}});
    }
    // Both sets use the same level, so the difference is the gain from the promotion alone: 120
    // now and 150 next reads "120 + 30". The second set is used only when there is a cost.
    const CaptainRules::Values now = CaptainRules::valuesAt(row, rank, level);
    const CaptainRules::Values next = CaptainRules::valuesAt(row, rank + 1, level);
    for (int i = 0; i < 5; ++i) {
        setText(right, "comment_" + std::to_string(i + 1), lang("panel_jianzhang_upgrade_comment_" + std::to_string(i + 1)));
        std::vector<std::pair<std::string, engine::Color3B>> runs{{CaptainRules::valueText(now.v[i]), kWhite}};
        if (cost) runs.emplace_back(" + " + CaptainRules::valueText(next.v[i] - now.v[i]), kGreen);
        putRuns(at(right, "value_" + std::to_string(i + 1)), runs);
    }
    engine::Node* bottom = need("bottom");
    setText(bottom, "comment_2", lang("panel_jianzhang_jinsheng_comment_2"));
    if (cost) {
        const std::string gold = captainCell(row.promoteCostGold, rank);
        setText(bottom, "txt_gold", gold);
        // Gold equal to the cost stays white, in step with press(), which refuses only when the
        // player has less.
        setColor(at(bottom, "txt_gold"),
                 captainEntry(row.promoteCostGold, rank).value_or(0) > static_cast<double>(PlayerOptData::getGold()) ? kRed
                                                                                                                  : kWhite);
    } else {
        setText(bottom, "txt_gold", "0");
        setColor(at(bottom, "txt_gold"), kWhite);
    }
    setText(bottom, "comment_1", lang("panel_jianzhang_jinsheng_comment_3"));
    engine::Node* meter = at(bottom, "slider");
    const int held = JianZhangOptData::pieces(row.pieceId);
    float target = 100;
    if (cost) {
        // Within this block the name need is the piece count and hides the panel's need() lookup.
        // Holding 30 of 40 fills the bar to 75; 50 of 40 still reads "50/40" but stops at 100, and
        // a cost of 0 counts as full.
        const long long need = cost.value_or(0);
        setText(meter, "txt_name", std::to_string(held) + "/" + std::to_string(need));
        target = need > 0 ? static_cast<float>(std::min(1.0, static_cast<double>(held) / static_cast<double>(need)) * 100) : 100;
    } else {
        setText(meter, "txt_name", "MAX");
    }
    if (m_bar) {
        // Stopping the old animation first lets a redraw after a promotion refill the bar from 0
        // toward the new target.
        m_bar->stopAllActions();
        m_bar->setPercentage(0);
        m_bar->runAction(engine::ProgressFromTo::create(0.3, 0, target));
    }
}

// Run after a successful promotion, once update() has put the new rank on the card.
void JianZhangJinShengPanel::texiao() {
    if (instance() != this) return;
    playFlash(at(getChild("left"), "effect"));
}
