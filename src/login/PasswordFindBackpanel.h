#pragma once
// Asking the web service to mail a password reset to the address bound to an account (opened
// from the account login screen).

#include "toolkit/BasePanel.h"

#include "engine/Widgets.h"

class PasswordFindBackpanel : public BasePanel {
public:
    // Does nothing while one is open.
    static PasswordFindBackpanel* open();
    static PasswordFindBackpanel* instance() { return s_open; }
    static void load();

    void findBack();
    // Disabled: grey and deaf to touches; enabled: red and reacting again.
    static void btnState(engine::Button* button, bool enabled);
    void closePanel() override;

private:
    PasswordFindBackpanel();
    static bool checkUsernameOrPwd(engine::EditBox& box);
    static bool checkEmail(engine::EditBox& box);

    static PasswordFindBackpanel* s_open;
    static int s_openings;
    engine::EditBox* m_username = nullptr;
    engine::EditBox* m_email = nullptr;
    engine::Button* m_send = nullptr;
};
