#pragma once
// A friend's card over the friends screen: remove him, black-list him or lift the block, write
// him a letter, view his fleet. Every action closes the card (removal once its confirmation is
// answered).

#include "toolkit/BasePanel.h"

#include <string>

class FriendsShowBoxPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "friends_show_box";

    // Nothing while one is open.
    static void open(const std::string& uid, const std::string& name);
    static FriendsShowBoxPanel* instance() { return s_open; }
    static void close();

    const std::string& uid() const { return m_uid; }
    const std::string& uname() const { return m_name; }

    void closePanel() override;
    ~FriendsShowBoxPanel() override;

    static void load();

private:
    FriendsShowBoxPanel(const std::string& uid, const std::string& name);
    void onDelete();
    void onShield();
    void onMessage();
    void onLook();

    static FriendsShowBoxPanel* s_open;
    std::string m_uid;
    std::string m_name;
};
