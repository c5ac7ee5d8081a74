#pragma once
// Changing the password of the account stored on the device (opened from the account centre).

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

class PasswordChangePanel : public SinglePanel<PasswordChangePanel> {
public:
    // Does nothing while one is open.
    static PasswordChangePanel* open();

    void changePwd();

private:
    friend SinglePanel;
    PasswordChangePanel();
    static bool checkPwd(engine::EditBox& box);
    // Closes the dialog of the given opening, if it is still the open one.
    static void closeOpening(int opening);

    static int s_openings;
    engine::EditBox* m_old = nullptr;
    engine::EditBox* m_new = nullptr;
};
