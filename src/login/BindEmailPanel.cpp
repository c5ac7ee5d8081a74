/*
 * Sends the stored account with a typed password and mail address to be bound, and shows an
 * address that is already bound. The constructor wires the fields to the AccountForm tests, and
 * bindEmail collects their text and starts the request. The reply may come after the panel has
 * been closed or opened anew, so its handler holds no panel pointer and compares opening numbers
 * instead. Success is announced by the event whether or not the panel still exists.
 */
#include "login/BindEmailPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "login/AccountForm.h"
#include "login/LoginSystem.h"

using Config_LocaleText::lang;

// Goes up with each constructed panel and is never reset, so a number identifies one opening.
int BindEmailPanel::s_openings = 0;

BindEmailPanel* BindEmailPanel::open() {
    return openOne();
}

BindEmailPanel::BindEmailPanel()
    : SinglePanel("panel_bind_email", Config::PANELTYPE_LVL_3, {"panel_user_center/panel_user_center"}) {
    ++s_openings;
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    if (engine::Node* group = need("btn_bind")) {
        AccountForm::setLabel(toolkit::findWidget(group, "txt_name"), lang("DecResultPanel_txt_btn"));
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [this] { bindEmail(); });
    }
    AccountForm::setLabel(need("title_txt"), lang("panel_system_seting_text_btn_bind_mail"));
    AccountForm::setLabel(need("pwd_txt"), lang("panel_passwordlogin_txt_password"));
    AccountForm::setLabel(need("email_txt"), lang("panel_passwordlogin_txt_eamil"));
    AccountForm::setLabel(need("txt_tip"), lang("panel_passwordlogin_txt_bind_email_tip"));
    AccountForm::setLabel(need("txt_tip1"), lang("panel_passwordlogin_txt_bind_email_tip2"));
    // Either pointer is null when the layout lacks its group; bindEmail then treats that field as
    // empty.
    m_pwd = AccountForm::addTextField(need("pwd_edit"), AccountForm::Input::Password,
                                      lang("panel_passwordlogin_txt_account_comment_pwd"), 16, checkUsernameOrPwd);
    m_email = AccountForm::addTextField(need("email_edit"), AccountForm::Input::Sensitive,
                                        lang("panel_passwordlogin_txt_account_comment_email"), 50, checkEmail);
}

// Static, as it needs nothing but the box it is handed; false makes the field empty itself.
bool BindEmailPanel::checkUsernameOrPwd(engine::EditBox& box) {
    return AccountForm::textTest(box.text(), "panel_passwordlogin_txt_newpwd_length_error",
                                 "panel_passwordlogin_txt_account_error_flag_comment");
}

bool BindEmailPanel::checkEmail(engine::EditBox& box) {
    return AccountForm::emailTest(box.text(), "panel_passwordlogin_txt_account_error_email");
}

// The account comes from the device's store, not from a field. A field emptied by its failed test
// is caught by the same check as one never filled in.
void BindEmailPanel::bindEmail() {
    const std::string account = LoginSystem::get(LoginSystem::ACCOUNT);
    const std::string pwd = m_pwd ? m_pwd->text() : "";
    const std::string mail = m_email ? m_email->text() : "";
    if (account.empty() || pwd.empty() || mail.empty()) {
        AccountForm::toastKey("panel_registerlogin_txt_error");
        return;
    }
    const int opening = s_openings;
    // The mail is captured by value because the edit box may be gone when the reply arrives. Say
    // the request left from opening 3 and the player has since reopened the panel as 4: the event
    // and toast still go out, but the numbers differ and panel 4 stays open.
    LoginSystem::AccountBindEmail(account, pwd, mail, [opening, mail](const platform::HttpResponse& r) {
        const auto answer = AccountForm::readAnswer(r);
        if (!answer) return;
        switch (answer->code) {
            case 0:
                EventManager::dispatchGameEvent(EVENT, BindEmailState{true, mail});
                AccountForm::toastKey("panel_system_seting_text_bind_mail_success");
                if (instance() && s_openings == opening) instance()->closePanel();
                break;
            case 1: AccountForm::toastKey("panel_system_seting_text_password_error"); break;
            case 10: AccountForm::toastKey("panel_system_seting_text_username_error"); break;
            // Other codes, including -1 for a reply without one, leave the panel open with no
            // toast.
            default: break;
        }
    });
}

BindEmailPanelInfo* BindEmailPanelInfo::open(const std::string& mail) {
    return openOne(mail);
}

// The address is copied into m_mail before the body runs, so the label and mail() do not depend on
// the caller's string.
BindEmailPanelInfo::BindEmailPanelInfo(const std::string& mail)
    : SinglePanel("panel_bind_email_info", Config::PANELTYPE_LVL_3, {"panel_user_center/panel_user_center"}),
      m_mail(mail) {
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    AccountForm::setLabel(need("tf_emal_title"), lang("panel_system_seting_text_btn_has_bind_mail") + ":");
    AccountForm::setLabel(need("tf_email_content"), m_mail);
}
