/*
 * Guides an invitation code from the entry screen through a confirmation alert to the binding
 * call. The namespace holds the state that outlives a button press: whether the screen is open and
 * which code awaits confirmation. The panel passes its text to invitation and reports its closing
 * through onClosePanel, which allows openPanel to work again.
 */
#include "profile/InvitationCodeSystem.h"

#include "engine/Label.h"
#include "toolkit/Alerts.h"
#include "toolkit/TouchRules.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "player/PlayerOptData.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivityWeb.h"

using Config_LocaleText::lang;

namespace InvitationCodeSystem {
namespace {
struct State {
    bool open = false;
    std::string code;
};
State& st() {
    static State s;
    return s;
}
}  // namespace

void load() { st() = State{}; }

bool unlock() { return PlayerOptData::getLevel() >= kUnlockLevel; }

// The flag goes up before the panel is created and comes down in onClosePanel or load; if closing
// did not report back, the screen could not be opened a second time.
void openPanel() {
    if (st().open) return;
    st().open = true;
    InvitationCodePanel::create();
}

void onClosePanel() { st().open = false; }

const std::string& pendingCode() { return st().code; }

void invitation(const std::string& text) {
    if (text.empty()) {
        GlobalSystem::toastKey("InvitationCodePanel_btn_tips_1");
        return;
    }
    // Stored before the alert appears because its OK handler takes the code from the state at the
    // moment of the press, not from this call's argument.
    st().code = text;
    GlobalSystem::alertNormal(lang("InvitationCodePanel_btn_tips_3", text),
                              [] { ActivitySystem::bindBrothersCode(st().code); });
}

std::string cutToBytes(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return std::string(text);
    // Reading text[end] is in range, since the text is longer than the limit here. With a limit of
    // 10 and eight ASCII letters followed by a three-byte character, end moves from 10 over 9 to
    // 8, the lead byte, and the eight letters remain.
    std::size_t end = bytes;
    // Back off over continuation bytes to the start of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

}  // namespace InvitationCodeSystem

InvitationCodePanel::InvitationCodePanel()
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3,
                  {"panel_password_login/panel_password_login", "alert_bag_item_chests_open/alert_bag_item_chests_open",
                   "alert_shop_buy/alert_shop_buy", "panel_month_card/panel_month_card",
                   "panel_choose_person/panel_choose_person"}) {
    static constexpr std::pair<const char*, const char*> kLabels[] = {
        {"txt_title", "InvitationCodePanel_title"},
        {"txt_name", "InvitationCodePanel_name"},
        {"txt_tips", "InvitationCodePanel_tips"},
        {"look_1", "InvitationCodePanel_btn_look_1"},
        {"look_2", "InvitationCodePanel_btn_look_2"},
    };
    for (const auto& [name, key] : kLabels)
        if (auto* l = need<engine::Label>(name)) l->setString(lang(key));
    if (engine::Node* g = need("confirm")) {
        toolkit::setCaption(g, lang("InvitationCodePanel_btn_confirm"));
        // A missing edit box counts as empty text, which invitation answers with its toast.
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_red"),
                  [this] { InvitationCodeSystem::invitation(m_edit ? m_edit->text() : std::string()); });
    }
    if (engine::Node* g = need("cancel")) {
        toolkit::setCaption(g, lang("InvitationCodePanel_btn_cancel"));
        onClicked(toolkit::findWidget<engine::Button>(g, "btn_blue"), [this] { closePanel(); });
    }
    toolkit::onTapped(need("look_1"), guard([] { ActivityShowPanel::open(kRewardKind, kGift); }));
    if (engine::Node* holder = need("background")) {
        m_edit = engine::EditBox::create({280, 40}, "");
        m_edit->setName("code");
        m_edit->setPlaceholder(lang("InvitationCodePanel_holder"));
        m_edit->setMaxLength(static_cast<int>(InvitationCodeSystem::kCodeBytes));
        m_edit->setSensitive(true);
        m_edit->setReturnKey(engine::ReturnKey::Done);
        m_edit->setPosition(holder->position());
        // The byte limit is applied when editing ends, so a character that straddles it is dropped
        // whole instead of being split.
        m_edit->onEvent([](engine::EditBox& b, engine::EditBox::Event e) {
            if (e == engine::EditBox::Event::Ended)
                b.setText(InvitationCodeSystem::cutToBytes(b.text(), InvitationCodeSystem::kCodeBytes));
        });
        holder->parent()->addChild(m_edit);
    }
}

void InvitationCodePanel::closing() { InvitationCodeSystem::onClosePanel(); }
