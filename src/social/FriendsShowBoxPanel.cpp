/*
 * Builds a friend's card with four action buttons and carries out the chosen one. The constructor
 * ties each button to a method through a small table. Blocking, writing and viewing close the card
 * first and then hand over to another system; removal keeps it open beneath a question until that
 * is answered.
 */
#include "social/FriendsShowBoxPanel.h"

#include "lineup/MarineSystem.h"

#include "engine/Label.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "lineup/MarineSystem.h"
#include "social/FriendSendMessage.h"
#include "social/MailRequests.h"
#include "social/ShieldSystem.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/TextBox.h"

using Config_LocaleText::lang;

FriendsShowBoxPanel::FriendsShowBoxPanel(const std::string& uid, const std::string& name)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3, {"panel_battle_sweep/panel_battle_sweep"}), m_uid(uid), m_name(name) {
    TextBox::set(need<engine::Label>("title"), lang("panel_friends_show_panel_title", name));
    struct Action {
        const char* group;
        const char* button;
        std::string text;
        void (FriendsShowBoxPanel::*fn)();
    };
    // The block caption is chosen here, once, from the state at opening.
    const Action actions[] = {
        {"btn_4", "btn_blue", lang("panel_friends_show_panel_btn_txt_1"), &FriendsShowBoxPanel::onDelete},
        {"btn_1", "btn_blue", lang(ShieldSystem::checkShield(uid) ? "panel_chat_unshield" : "panel_chat_shield"),
         &FriendsShowBoxPanel::onShield},
        {"btn_3", "btn_red", lang("panel_friends_show_panel_btn_txt_4"), &FriendsShowBoxPanel::onMessage},
        {"btn_2", "btn_red", lang("panel_guild_lineup"), &FriendsShowBoxPanel::onLook},
    };
    for (const Action& a : actions) {
        engine::Node* g = need(a.group);
        toolkit::setCaption(g, a.text);
        // The table is gone when the constructor returns, so the handler copies the method pointer
        // out of it.
        onClicked(g ? toolkit::findWidget<engine::Button>(g, a.button) : nullptr, [this, fn = a.fn] { (this->*fn)(); });
    }
    onClicked(need<engine::Button>("close"), [this] { closePanel(); });
}

void FriendsShowBoxPanel::onDelete() {
    AlertFrame::Options o;
    o.text = lang("panel_friends_show_panel_txt_2", m_name);
    o.okText = lang("alert_ok");
    o.cancelText = lang("alert_cancel");
    o.title = lang("panel_friends_show_panel_txt_1");
    // The answer comes later, so the callback holds copies of the uid and the name and calls the
    // static close, without needing this card object.
    o.onOk = [uid = m_uid, name = m_name] {
        SocketSender::deleteFriend(uid, name);
        close();
    };
    o.onCancel = [] { close(); };
    AlertFrame::open(std::move(o));
}

// The uid and the name are copied before closePanel because they are members of the card being
// closed. onMessage and onLook keep the same order.
void FriendsShowBoxPanel::onShield() {
    const std::string uid = m_uid, name = m_name;
    closePanel();
    ShieldSystem::confirmToggle(uid, name);
}

void FriendsShowBoxPanel::onMessage() {
    const std::string uid = m_uid, name = m_name;
    closePanel();
    FriendSendMessage::openMessage(uid, name);
}

void FriendsShowBoxPanel::onLook() {
    const std::string uid = m_uid;
    closePanel();
    MarineSystem::viewOtherPlayer(uid);
}
