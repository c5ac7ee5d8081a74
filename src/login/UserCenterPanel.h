#pragma once
// The account centre: switch account, change the password, bind an e-mail or see the bound one.

#include "toolkit/SinglePanel.h"

#include "login/BindEmailPanel.h"

#include <string>

class UserCenterPanel : public SinglePanel<UserCenterPanel> {
public:
    // Does nothing while one is open; asks the web service for the bind state.
    static UserCenterPanel* open();

    void updateBindState(const BindEmailState& state);
    void switchAccount();
    void changePwd();
    void bindEmail();

    bool isBound() const { return m_bound; }
    const std::string& mail() const { return m_mail; }

private:
    friend SinglePanel;
    void closing() override;
    UserCenterPanel();
    void askBindState();

    static int s_openings;
    bool m_bound = false;
    std::string m_mail;
    engine::Node* m_mailGroup = nullptr;
};
