/*
 * Builds the leader menu from a local table of entries, and runs the popup that sets how players
 * join. The menu reads the player's position and the dismissal state once, and from them decides
 * each entry's label and whether it can be pressed. The join popup works on its own copy of the
 * option: the choice buttons change the copy, confirming sends it, and the server's acceptance
 * writes it to GuildOptData.
 */
#include "guild/GuildCtrlPanel.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "guild/GuildManagePanel.h"
#include "guild/GuildOptData.h"
#include "guild/GuildRequests.h"

using Config_LocaleText::lang;

namespace {

// Null when either the group or the button inside it is missing.
engine::Button* buttonIn(BasePanel& p, std::string_view group, std::string_view button) {
    engine::Node* g = p.need(group);
    return g ? toolkit::findWidget<engine::Button>(g, button) : nullptr;
}

}  // namespace

void GuildCtrlPanel::open() { openOne(); }

void GuildCtrlPanel::onCloseBtnClicked() { close(); }

GuildCtrlPanel::GuildCtrlPanel() : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3) {
    setShadowClose(false);
    if (auto* t = need<engine::Label>("title")) t->setString(lang("panel_guild_manage"));
    const int pos = GuildOptData::getGuildPos();
    const int dismiss = GuildOptData::getGuildDismisstype();
    struct Entry {
        const char* group;
        const char* button;
        std::string label;
        bool enabled;
        void (*action)();
    };
    // Position 1 may use only the first two entries. The dismissal entry offers dismissal at state
    // 0 and its cancellation at any other, and state 2 greys it. So position 2 with state 1 gets a
    // working cancel button, and position 1 gets it greyed whatever the state.
    const Entry entries[] = {
        {"declarationBt", "btn_red", lang("panel_guild_declaration"), true, &GuildManagePanel::modifyDeclaration},
        {"noticeBt", "btn_red", lang("panel_guild_notice"), true, &GuildManagePanel::modifyNotice},
        {"demissBt", "btn_blue", lang(dismiss == 0 ? "panel_guild_demiss" : "panel_guild_demissCancel"),
         pos != 1 && dismiss != 2, &GuildManagePanel::dimiss},
        {"checkSettingBt", "btn_blue", lang("panel_guild_checkSetting"), pos != 1, &GuildManagePanel::checkSetting},
    };
    for (const Entry& e : entries) {
        toolkit::setCaption(getChild(e.group), e.label);
        auto* b = buttonIn(*this, e.group, e.button);
        if (!b) continue;
        if (!e.enabled) {
            b->setDisabledImage("#the_gray_button.png");
            b->setEnabled(false);
        }
        // The action is captured by value, since the table of entries ends with the constructor.
        // The menu closes before the action runs, so a panel the action opens does not meet the
        // menu.
        onClicked(b, [action = e.action] {
            onCloseBtnClicked();
            action();
        });
    }
    onClicked(need<engine::Button>("closeBt"), [] { onCloseBtnClicked(); });
}

// --- the join setting --------------------------------------------------------------------

void GuildCheckSettingPanel::open() { openOne(); }

void GuildCheckSettingPanel::setSuccess() {
    if (!instance()) return;
    // The option lives in the popup, so it is read before the popup closes.
    GuildOptData::setNeedCheck(instance()->m_option);
    instance()->closePanel();
}

GuildCheckSettingPanel::GuildCheckSettingPanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"alert_quality_resolve/alert_quality_resolve"}) {
    // The popup starts from the stored option, and showMarks() at the end displays it.
    m_option = GuildOptData::getNeedCheck();
    if (auto* t = need<engine::Label>("title")) t->setString(lang("panel_guild_checkSetting"));
    if (auto* t = need<engine::Label>("str1")) t->setString(lang("panel_guild_needCheck"));
    if (auto* t = need<engine::Label>("str2")) t->setString(lang("panel_guild_notCheck"));
    toolkit::setCaption(getChild("confirm"), lang("panel_guild_confirm"));
    onClicked(buttonIn(*this, "select1", "btn"), [this] { needCheck(); });
    onClicked(buttonIn(*this, "select2", "btn"), [this] { notCheck(); });
    onClicked(buttonIn(*this, "confirm", "btn_red"), [this] { onConfirmBtnClicked(); });
    showMarks();
}

// A stored value other than 0 shows free join as chosen.
void GuildCheckSettingPanel::showMarks() {
    for (int i = 1; i <= 2; ++i) {
        engine::Node* row = getChild("select" + std::to_string(i));
        // The mark shows when both comparisons agree. With option 0, row 1 compares true with true
        // and is marked, while row 2 compares false with true and is not; with option 1 it is the
        // reverse.
        if (engine::Node* mark = row ? toolkit::findWidget(row, "select") : nullptr)
            mark->setVisible((i == 1) == (m_option == 0));
    }
}

// Changes only the popup's copy; nothing is sent until the player confirms.
void GuildCheckSettingPanel::needCheck() {
    m_option = 0;
    showMarks();
}

void GuildCheckSettingPanel::notCheck() {
    m_option = 1;
    showMarks();
}

// The popup stays open after sending; setSuccess() closes it.
void GuildCheckSettingPanel::onConfirmBtnClicked() { SocketSender::GuildSetVerifyOptions(m_option); }
