#pragma once
// Binding an e-mail address to the account stored on the device, and the popup that shows the
// address already bound. A successful binding dispatches "bind_email" ({result, mail}).

#include "frame/EventManager.h"
#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <string>

// The argument of "bind_email".
struct BindEmailState {
    bool result = false;
    std::string mail;  // empty when not known
};

class BindEmailPanel : public SinglePanel<BindEmailPanel> {
public:
    static constexpr Event<BindEmailState> EVENT{"bind_email"};

    // Does nothing while one is open.
    static BindEmailPanel* open();

    void bindEmail();

private:
    friend SinglePanel;
    BindEmailPanel();
    static bool checkUsernameOrPwd(engine::EditBox& box);
    static bool checkEmail(engine::EditBox& box);

    static int s_openings;
    engine::EditBox* m_pwd = nullptr;
    engine::EditBox* m_email = nullptr;
};

class BindEmailPanelInfo : public SinglePanel<BindEmailPanelInfo> {
public:
    // Does nothing while one is open.
    static BindEmailPanelInfo* open(const std::string& mail);

    const std::string& mail() const { return m_mail; }

private:
    friend SinglePanel;
    explicit BindEmailPanelInfo(const std::string& mail);

    std::string m_mail;
};
