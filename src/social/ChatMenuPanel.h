#pragma once
// The player menu over the chat screen, opened from another player's portrait in a chat line:
// add as a friend, write a private message, put on or take off the black list. Each button
// closes the menu first and then runs its action on the chat screen.

#include "toolkit/SinglePanel.h"

#include <string>

class ChatMenuPanel : public SinglePanel<ChatMenuPanel> {
public:
    static constexpr const char* LAYOUT = "panel_chat_menu";

    // Does nothing while one is open.
    static void open(const std::string& uid, const std::string& name) { openOne(uid, name); }
    static void onCloseBtnClicked() { close(); }

    const std::string& uid() const { return m_uid; }
    const std::string& uname() const { return m_uname; }

private:
    friend SinglePanel;
    ChatMenuPanel(const std::string& uid, const std::string& name);
    void wire(const char* group, const char* button, void (*action)());

    std::string m_uid;
    std::string m_uname;
};
