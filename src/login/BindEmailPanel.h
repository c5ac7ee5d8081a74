#pragma once
// Binding an e-mail address to the account stored on the device, and the popup that shows the
// address already bound. A successful binding dispatches "bind_email" ({result, mail}).

#include "toolkit/BasePanel.h"

#include "engine/Widgets.h"

#include <string>

// The argument of "bind_email".
struct BindEmailState {
    bool result = false;
    std::string mail;  // empty when not known
};

class BindEmailPanel : public BasePanel {
public:
    static constexpr const char* EVENT = "bind_email";

    // Does nothing while one is open.
    static BindEmailPanel* open();
    static BindEmailPanel* instance() { return s_open; }
    static void load();

    void bindEmail();
    void closePanel() override;

private:
    BindEmailPanel();
    static bool checkUsernameOrPwd(engine::EditBox& box);
    static bool checkEmail(engine::EditBox& box);

    static BindEmailPanel* s_open;
    static int s_openings;
    engine::EditBox* m_pwd = nullptr;
    engine::EditBox* m_email = nullptr;
};

class BindEmailPanelInfo : public BasePanel {
public:
    // Does nothing while one is open.
    static BindEmailPanelInfo* open(const std::string& mail);
    static BindEmailPanelInfo* instance() { return s_open; }
    static void load();

    const std::string& mail() const { return m_mail; }
    void closePanel() override;

private:
    explicit BindEmailPanelInfo(const std::string& mail);

    static BindEmailPanelInfo* s_open;
    std::string m_mail;
};
