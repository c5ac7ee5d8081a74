/*
 * Shows what dismissing a set of captains would give back and sends the request once confirmed.
 * The constructor keeps its own copy of the list and runs CaptainRules::refund over it with the
 * dismissal type; the confirm button sends that same list and type through DceFireCaptain.
 * Confirming does not close the popup by itself, which waits for Close.
 */
#include "captains/JianZhangRetiredPanel.h"

#include "captains/JianZhangSystem.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/FileManager.h"
#include "ships/ShipViews.h"

using Config_LocaleText::lang;
using namespace ShipViews;

void JianZhangRetiredPanel::open(const std::vector<JianZhangOptData::Ptr>& captains, int type) {
    // An empty selection opens no popup, as there would be nothing to dismiss.
    if (captains.empty()) return;
    openOne(captains, type);
}

void JianZhangRetiredPanel::Close() {
    close();
}

JianZhangRetiredPanel::JianZhangRetiredPanel(const std::vector<JianZhangOptData::Ptr>& captains, int type)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_retired/alert_retired"}), m_list(captains), m_type(type) {
    setShadowClose(false);
    setText(need("txt_introduce"), lang("panel_jianzhang_jiegu_comment_3"));
    const CaptainRules::Refund r = CaptainRules::refund(m_list, m_type);
    struct Slot {
        long long count;
        const char* name;
        const char* icon;
    };
    // Amounts of zero are left out and the rest move up: with no gold, 5 senior and 10 junior
    // souls, item_1 shows the senior souls and item_2 the junior ones.
    std::vector<Slot> slots;
    if (r.gold != 0) slots.push_back({r.gold, "panel_jianzhang_jiegu_comment_4", "jinbi"});
    if (r.senior != 0) slots.push_back({r.senior, "panel_jianzhang_jiegu_comment_5", "gj_jh_d"});
    if (r.junior != 0) slots.push_back({r.junior, "panel_jianzhang_jiegu_comment_6", "pt_jh_d"});
    engine::Node* middle = need("middle");
    for (size_t i = 0; i < 4; ++i) {
        engine::Node* cell = at(middle, "item_" + std::to_string(i + 1));
        // At most three amounts exist, so the fourth cell of the layout is always hidden.
        const bool on = i < 3 && i < slots.size();
        show(cell, on);
        if (!on) continue;
        setText(cell, "count", std::to_string(slots[i].count));
        setText(cell, "txt_name", lang(slots[i].name));
        auto icon = FileManager::loadImg(std::string(Config::RES_ICON_PATH) + slots[i].icon + std::string(Config::RES_FORMAT)).sprite;
        sizePlaceholder(icon.get(), {56, 56});
        replaceIn(at(cell, "img"), icon);
    }
    engine::Node* cancel = need("btn_blue");
    setText(cancel, "txt_name", lang("panel_jianzhang_jiegu_comment_1"));
    onClicked(toolkit::findWidget<engine::Button>(cancel, "btn_blue"), [this] { closePanel(); });
    engine::Node* confirm = need("btn_red");
    setText(confirm, "txt_name", lang("panel_jianzhang_jiegu_comment_2"));
    onClicked(toolkit::findWidget<engine::Button>(confirm, "btn_red"),
              [this] { JianZhangSystem::DceFireCaptain(m_list, m_type); });
}
