#pragma once
// Turning the device's guest account into a named account with a password and a bound e-mail,
// keeping its role.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <string>

class RegistBindEmailPanel : public SinglePanel<RegistBindEmailPanel> {
public:
    // The title tells why it opens (may be empty). Does nothing while one is open.
    static RegistBindEmailPanel* open(const std::string& title = "");

    void bindEmail();
    const std::string& title() const { return m_title; }

private:
    friend SinglePanel;
    explicit RegistBindEmailPanel(const std::string& title);
    static bool checkUsernameOrPwd(engine::EditBox& box);
    static bool checkEmail(engine::EditBox& box);
    static void onRegistered(const std::string& account);

    static int s_openings;
    std::string m_title;
    engine::EditBox* m_account = nullptr;
    engine::EditBox* m_pwd = nullptr;
    engine::EditBox* m_repwd = nullptr;
    engine::EditBox* m_email = nullptr;
};
