#pragma once
// Asking the web service to mail a password reset to the address bound to an account (opened
// from the account login screen).

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

class PasswordFindBackpanel : public SinglePanel<PasswordFindBackpanel> {
public:
    // Does nothing while one is open.
    static PasswordFindBackpanel* open();

    void findBack();
    // Disabled: grey and deaf to touches; enabled: red and reacting again.
    static void btnState(engine::Button* button, bool enabled);

private:
    friend SinglePanel;
    PasswordFindBackpanel();
    static bool checkUsernameOrPwd(engine::EditBox& box);
    static bool checkEmail(engine::EditBox& box);

    static int s_openings;
    engine::EditBox* m_username = nullptr;
    engine::EditBox* m_email = nullptr;
    engine::Button* m_send = nullptr;
};
