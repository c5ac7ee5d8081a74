#pragma once
// Changing the password of the account stored on the device (opened from the account centre).

#include "toolkit/BasePanel.h"

#include "engine/Widgets.h"

class PasswordChangePanel : public BasePanel {
public:
    // Does nothing while one is open.
    static PasswordChangePanel* open();
    static PasswordChangePanel* instance() { return s_open; }
    static void load();

    void changePwd();
    void closePanel() override;

private:
    PasswordChangePanel();
    static bool checkPwd(engine::EditBox& box);
    // Closes the dialog of the given opening, if it is still the open one.
    static void closeOpening(int opening);

    static PasswordChangePanel* s_open;
    static int s_openings;
    engine::EditBox* m_old = nullptr;
    engine::EditBox* m_new = nullptr;
};
