#include "login/PasswordFindBackpanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "login/AccountForm.h"
#include "login/LoginSystem.h"

using Config_LocaleText::lang;

int PasswordFindBackpanel::s_openings = 0;

PasswordFindBackpanel* PasswordFindBackpanel::open() {
    return openOne();
}

PasswordFindBackpanel::PasswordFindBackpanel()
    : SinglePanel("panel_password_findback", Config::PANELTYPE_LVL_3, {"panel_user_center/panel_user_center"}) {
    ++s_openings;
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    if (engine::Node* group = need("btn_send")) {
        AccountForm::setLabel(toolkit::findWidget(group, "txt_name"), lang("DecResultPanel_txt_btn"));
        m_send = toolkit::findWidget<engine::Button>(group, "btn_red");
        onClicked(m_send, [this] { findBack(); });
    }
    AccountForm::setLabel(need("username_txt"), lang("panel_passwordlogin_txt_account"));
    AccountForm::setLabel(need("email_txt"), lang("panel_passwordlogin_txt_eamil"));
    AccountForm::setLabel(need("tip_txt"), lang("panel_passwordlogin_txt_account_email_tip"));
    m_username = AccountForm::addTextField(need("username_edit"), AccountForm::Input::Sensitive,
                                           lang("panel_passwordlogin_txt_account_comment_usernaem"), 16,
                                           checkUsernameOrPwd);
    m_email = AccountForm::addTextField(need("email_edit"), AccountForm::Input::Sensitive,
                                        lang("panel_passwordlogin_txt_account_comment_email"), 50, checkEmail);
}

bool PasswordFindBackpanel::checkUsernameOrPwd(engine::EditBox& box) {
    return AccountForm::textTest(box.text(), "panel_passwordlogin_txt_account_error_findback",
                                 "panel_passwordlogin_txt_account_error_findback");
}

bool PasswordFindBackpanel::checkEmail(engine::EditBox& box) {
    return AccountForm::emailTest(box.text(), "panel_passwordlogin_txt_email_error_findback");
}

void PasswordFindBackpanel::btnState(engine::Button* button, bool enabled) {
    if (!button) return;
    // A disabled button shows its disabled image, so both states are set at once.
    button->setImages("#Normal-discharge-red-button_03.png", "#Press-the-red-button_03.png", "#the_gray_button.png");
    button->setEnabled(enabled);
}

void PasswordFindBackpanel::findBack() {
    const std::string account = m_username ? m_username->text() : "";
    const std::string mail = m_email ? m_email->text() : "";
    if (account.empty() || mail.empty()) {
        AccountForm::toastKey("panel_registerlogin_txt_error");
        return;
    }
    btnState(m_send, false);
    const int opening = s_openings;
    LoginSystem::AccountFindBack(account, mail, [opening](const platform::HttpResponse& r) {
        PasswordFindBackpanel* open = instance() && s_openings == opening ? instance() : nullptr;
        if (open) btnState(open->m_send, true);
        const auto answer = AccountForm::readAnswer(r);
        if (!answer) return;
        switch (answer->code) {
            case 0:
                AccountForm::toastKey("panel_system_seting_text_send_find_mail");
                if (open) open->closePanel();
                break;
            case 20: AccountForm::toastKey("panel_system_seting_text_no_bind_mail"); break;
            case 10: AccountForm::toastKey("panel_system_seting_text_username_error"); break;
            default: break;
        }
    });
}
