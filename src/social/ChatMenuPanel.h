#pragma once
// The player menu over the chat screen, opened from another player's portrait in a chat line:
// add as a friend, write a private message, put on or take off the black list. Each button
// closes the menu first and then runs its action on the chat screen.

#include "toolkit/BasePanel.h"

#include <string>

class ChatMenuPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_chat_menu";

    // Does nothing while one is open.
    static void open(const std::string& uid, const std::string& name);
    static ChatMenuPanel* instance() { return s_open; }
    static void onCloseBtnClicked();

    const std::string& uid() const { return m_uid; }
    const std::string& uname() const { return m_uname; }

    void closePanel() override;
    ~ChatMenuPanel() override;

    // No menu (load time, restart, tests).
    static void load();

private:
    ChatMenuPanel(const std::string& uid, const std::string& name);
    void wire(const char* group, const char* button, void (*action)());

    static ChatMenuPanel* s_open;
    std::string m_uid;
    std::string m_uname;
};
