/*
 * Builds the player menu and ties three buttons to static ChatPanel actions. The actions take no
 * arguments, so a click does not hand them the uid or name kept here.
 */
#include "social/ChatMenuPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "social/ChatPanel.h"
#include "social/ShieldSystem.h"

using Config_LocaleText::lang;

ChatMenuPanel::ChatMenuPanel(const std::string& uid, const std::string& name)
    : SinglePanel(LAYOUT, Config::PANELTYPE_LVL_3), m_uid(uid), m_uname(name) {
    toolkit::setCaption(need("friendBt"), lang("panel_friends_btn_text_2"));
    toolkit::setCaption(need("chatBt"), lang("panel_chat_btn3"));
    // The block state is read once, at construction; the caption does not follow a later change
    // while the menu stands.
    toolkit::setCaption(need("shieldBt"), lang(ShieldSystem::checkShield(m_uid) ? "panel_chat_unshield" : "panel_chat_shield"));
    wire("friendBt", "btn_red", ChatPanel::addFriend);
    wire("chatBt", "btn_blue", ChatPanel::goPersonalChat);
    wire("shieldBt", "btn_blue", ChatPanel::addShield);
    onClicked(need<engine::Button>("closeBt"), [this] { closePanel(); });
}

void ChatMenuPanel::wire(const char* group, const char* button, void (*action)()) {
    engine::Node* g = getChild(group);
    // A missing group gives a null button, so no search starts from a null node.
    onClicked(g ? toolkit::findWidget<engine::Button>(g, button) : nullptr, [this, action] {
        closePanel();
        action();
    });
}
