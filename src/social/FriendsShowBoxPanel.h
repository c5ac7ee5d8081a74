#pragma once
// A friend's card over the friends screen: remove him, black-list him or lift the block, write
// him a letter, view his fleet. Every action closes the card (removal once its confirmation is
// answered).

#include "toolkit/SinglePanel.h"

#include <string>

class FriendsShowBoxPanel : public SinglePanel<FriendsShowBoxPanel> {
public:
    static constexpr const char* LAYOUT = "friends_show_box";

    // Nothing while one is open.
    static void open(const std::string& uid, const std::string& name) { openOne(uid, name); }

    const std::string& uid() const { return m_uid; }
    const std::string& uname() const { return m_name; }

private:
    friend SinglePanel;
    FriendsShowBoxPanel(const std::string& uid, const std::string& name);
    void onDelete();
    void onShield();
    void onMessage();
    void onLook();

    std::string m_uid;
    std::string m_name;
};
