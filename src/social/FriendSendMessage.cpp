#include "social/FriendSendMessage.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "guild/GuildAlertInput.h"
#include "social/EmailSystem.h"

using Config_LocaleText::lang;

namespace FriendSendMessage {

namespace {

struct State {
    std::string uid;
};
State& st() {
    static State s;
    return s;
}

}  // namespace

void load() { st() = State{}; }

const std::string& uid() { return st().uid; }

void openMessage(const std::string& uid, const std::string& name) {
    // A popup already open (the guild's, or this dialog's own) returns nothing: the dialog then
    // neither touches that popup nor takes the new addressee, so a send still goes where the open
    // dialog says.
    GuildAlertInput* popup = GuildAlertInput::open(send, lang("panel_friends_show_panel_btn_txt_5", name),
                                                   lang("panel_friends_send_mail_limit"), LETTER_LIMIT, false);
    if (!popup) return;
    st().uid = uid;
    engine::Node* confirm = popup->confirm();
    if (!confirm) return;
    toolkit::setCaption(confirm, lang("panel_chat_send"));
    // Sending closes the popup itself, and only when there is something to send.
    if (auto* b = toolkit::findWidget<engine::Button>(confirm, "btn_red"))
        popup->onClicked(b, [] { send(); });
}

void send() {
    const auto text = GuildAlertInput::getEditContent();
    if (!text || text->empty()) {
        GlobalSystem::globalWindWords(lang("ui_main_mail_content_null"));
        return;
    }
    const std::string letter = *text;
    GuildAlertInput::close();
    EmailSystem::sendEmailToFriend(st().uid, letter);
}

}  // namespace FriendSendMessage
