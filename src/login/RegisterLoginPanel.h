#pragma once
// A stand-alone form that registers a new own account, or names the device's guest account when
// the device holds a guest open id but no account name. The login controller handles the
// answers; the form stays until its close button.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <optional>
#include <string>

class RegisterLoginPanel : public SinglePanel<RegisterLoginPanel> {
public:
    // Does nothing while one is open.
    static RegisterLoginPanel* open();
    static void Close();

    void submit();

private:
    friend SinglePanel;
    RegisterLoginPanel();
    engine::EditBox* addBox(const char* row, bool password, int maxLength, const std::string& placeholder,
                            std::optional<bool>* result, bool email);

    std::string m_openId, m_account;
    engine::EditBox* m_accountBox = nullptr;
    engine::EditBox* m_pwdBox = nullptr;
    engine::EditBox* m_emailBox = nullptr;
    // The last test result of each box: true, false or nothing (empty or never edited).
    std::optional<bool> m_accountOk, m_pwdOk, m_emailOk;
};
