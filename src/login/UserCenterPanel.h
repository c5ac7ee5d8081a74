#pragma once
// The account centre: switch account, change the password, bind an e-mail or see the bound one.

#include "toolkit/BasePanel.h"

#include "login/BindEmailPanel.h"

#include <string>

class UserCenterPanel : public BasePanel {
public:
    // Does nothing while one is open; asks the web service for the bind state.
    static UserCenterPanel* open();
    static UserCenterPanel* instance() { return s_open; }
    static void load();

    void updateBindState(const BindEmailState& state);
    void switchAccount();
    void changePwd();
    void bindEmail();
    void closePanel() override;

    bool isBound() const { return m_bound; }
    const std::string& mail() const { return m_mail; }

private:
    UserCenterPanel();
    void askBindState();

    static UserCenterPanel* s_open;
    static int s_openings;
    bool m_bound = false;
    std::string m_mail;
    engine::Node* m_mailGroup = nullptr;
};
