#include "login/PasswordChangePanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "login/AccountForm.h"
#include "login/LoginSystem.h"

using Config_LocaleText::lang;

int PasswordChangePanel::s_openings = 0;

PasswordChangePanel* PasswordChangePanel::open() {
    return openOne();
}

PasswordChangePanel::PasswordChangePanel()
    : SinglePanel("panel_password_change", Config::PANELTYPE_LVL_3, {"panel_user_center/panel_user_center"}) {
    ++s_openings;
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    if (engine::Node* group = need("btn_change")) {
        AccountForm::setLabel(toolkit::findWidget(group, "txt_name"), lang("DecResultPanel_txt_btn"));
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [this] { changePwd(); });
    }
    AccountForm::setLabel(need("title_txt"), lang("panel_system_seting_text_mima"));
    AccountForm::setLabel(need("oldpwd_txt"), lang("panel_passwordlogin_txt_old_password"));
    AccountForm::setLabel(need("newpwd_txt"), lang("panel_passwordlogin_txt_new_password"));
    m_old = AccountForm::addTextField(need("oldpwd_edit"), AccountForm::Input::Password,
                                      lang("panel_passwordlogin_txt_account_comment_change_pwd"), 16, checkPwd);
    m_new = AccountForm::addTextField(need("newpwd_edit"), AccountForm::Input::Password,
                                      lang("panel_passwordlogin_txt_account_comment_pwd"), 16, checkPwd);
}

bool PasswordChangePanel::checkPwd(engine::EditBox& box) {
    return AccountForm::textTest(box.text(), "panel_passwordlogin_txt_newpwd_length_error",
                                 "panel_passwordlogin_txt_account_error_flag_comment");
}

void PasswordChangePanel::changePwd() {
    const std::string account = LoginSystem::get(LoginSystem::ACCOUNT);
    const std::string oldPwd = m_old ? m_old->text() : "";
    const std::string newPwd = m_new ? m_new->text() : "";
    if (account.empty() || oldPwd.empty() || newPwd.empty()) {
        AccountForm::toastKey("panel_registerlogin_txt_error");
        return;
    }
    const int opening = s_openings;
    LoginSystem::AccountChangePwd(account, oldPwd, newPwd, [opening](const platform::HttpResponse& r) {
        const auto answer = AccountForm::readAnswer(r);
        if (!answer) return;
        switch (answer->code) {
            case 0:
                AccountForm::toastKey("panel_system_seting_text_change_password_success");
                closeOpening(opening);
                break;
            case 1: AccountForm::toastKey("panel_system_seting_text_password_error"); break;
            case 10: AccountForm::toastKey("panel_system_seting_text_username_error"); break;
            default: break;
        }
    });
}

void PasswordChangePanel::closeOpening(int opening) {
    if (instance() && s_openings == opening) instance()->closePanel();
}
