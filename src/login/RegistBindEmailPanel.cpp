/*
 * Drives the dialog that names a guest account: the constructor fills in the texts and four edit
 * boxes, and bindEmail() reads those boxes, refuses incomplete input and sends the rest to
 * LoginSystem. The answer arrives later, when the dialog may be closed or opened anew, so the
 * callback holds copies and an opening number instead of a pointer to the panel. On success
 * onRegistered() rewrites the stored login values first, and then the dialog closes if it is still
 * the one that sent the request.
 */
#include "login/RegistBindEmailPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "login/AccountForm.h"
#include "login/LoginSystem.h"

using Config_LocaleText::lang;

// Number of dialogs built so far in this run; it tells one opening from the next when a late
// answer arrives.
int RegistBindEmailPanel::s_openings = 0;

RegistBindEmailPanel* RegistBindEmailPanel::open(const std::string& title) {
    return openOne(title);
}

RegistBindEmailPanel::RegistBindEmailPanel(const std::string& title)
    : SinglePanel("panel_regist_bind_email", Config::PANELTYPE_LVL_3, {"panel_user_center/panel_user_center"}),
      m_title(title) {
    ++s_openings;
    // A tap outside the dialog must not close it, or half-typed input would be lost.
    setShadowClose(false);
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    if (engine::Node* group = need("btn_bind")) {
        AccountForm::setLabel(toolkit::findWidget(group, "txt_name"), lang("panel_login_mian_btn_4"));
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_green"), [this] { bindEmail(); });
    }
    AccountForm::setLabel(need("tip3_txt"), m_title);
    AccountForm::setLabel(need("account_txt"), lang("panel_passwordlogin_txt_account"));
    AccountForm::setLabel(need("pwd_txt"), lang("panel_passwordlogin_txt_password"));
    AccountForm::setLabel(need("repwd_txt"), lang("panel_passwordlogin_txt_password_re"));
    AccountForm::setLabel(need("email_txt"), lang("panel_system_seting_text_btn_bind_mail"));
    AccountForm::setLabel(need("txt_tip"), lang("panel_passwordlogin_txt_bind_email_tip"));
    AccountForm::setLabel(need("txt_tip2"), lang("panel_passwordlogin_txt_bind_email_tip2"));
    if (engine::Node* bg = need("bg")) {
        // Taller by 15 %, raised by 7.5 % of its height, so the four rows fit.
        bg->setScaleY(bg->scaleY() * 1.15f);
        // With a centred anchor and a scale of 1, a height of 400 grows to 460 and moves up by 30,
        // so the lower edge keeps its place and all the new room appears at the top.
        bg->setPositionY(bg->position().y + bg->contentSize().height * 0.075f);
    }
    using AccountForm::Input;
    // The results are kept as plain pointers that can be null; bindEmail() reads a null box as
    // empty text, so a row absent from the layout ends in a refusal and not in a crash.
    m_account = AccountForm::addTextField(need("account_edit"), Input::Sensitive,
                                          lang("panel_passwordlogin_txt_account_comment_usernaem"), 16,
                                          checkUsernameOrPwd);
    m_pwd = AccountForm::addTextField(need("pwd_edit"), Input::Password,
                                      lang("panel_passwordlogin_txt_account_comment_pwd"), 16, checkUsernameOrPwd);
    m_repwd = AccountForm::addTextField(need("repwd_edit"), Input::Password,
                                        lang("panel_passwordlogin_txt_account_comment_repwd"), 16, checkUsernameOrPwd);
    m_email = AccountForm::addTextField(need("email_edit"), Input::Sensitive,
                                        lang("panel_passwordlogin_txt_account_comment_email"), 50, checkEmail);
}

// Tests the name and both password boxes by the same rule; the two keys are the messages for a
// wrong length and for wrong characters.
bool RegistBindEmailPanel::checkUsernameOrPwd(engine::EditBox& box) {
    return AccountForm::textTest(box.text(), "panel_passwordlogin_txt_newpwd_length_error",
                                 "panel_passwordlogin_txt_account_error_flag_comment");
}

bool RegistBindEmailPanel::checkEmail(engine::EditBox& box) {
    return AccountForm::emailTest(box.text(), "panel_passwordlogin_txt_account_error_email");
}

// Checks run from the cheapest refusal on: empty fields, then unequal passwords, and only then the
// request. Each refusal shows a toast and leaves the dialog open with its text.
void RegistBindEmailPanel::bindEmail() {
    const std::string account = m_account ? m_account->text() : "";
    const std::string pwd = m_pwd ? m_pwd->text() : "";
    const std::string repwd = m_repwd ? m_repwd->text() : "";
    const std::string mail = m_email ? m_email->text() : "";
    // The repeated password is not tested here: if it alone is empty, it differs from the
    // non-empty password and the next check refuses it with the more fitting message.
    if (account.empty() || pwd.empty() || mail.empty()) {
        AccountForm::toastKey("panel_registerlogin_txt_error");
        return;
    }
    if (repwd != pwd) {
        AccountForm::toastKey("panel_registerlogin_txt_error_5");
        return;
    }
    // Taken before sending. If opening 3 sends, is closed and the dialog is opened again as 4, the
    // answer to 3 finds 4 in the counter and leaves the new dialog alone.
    const int opening = s_openings;
    LoginSystem::registBindEmail(account, pwd, mail, [opening, account](const platform::HttpResponse& r) {
        // An answer that cannot be read stops here, before any stored value changes.
        const auto answer = AccountForm::readAnswer(r);
        if (!answer) return;
        switch (answer->code) {
            case 0:
                // Recorded also after the dialog has closed: the server has named the account, and a
                // device that kept it as its guest would go on offering a registration the server
                // refuses, and never the password change or the e-mail binding.
                onRegistered(account);
                AccountForm::toastKey("panel_system_seting_text_regist_success");
                if (instance() && s_openings == opening) instance()->closePanel();
                break;
            case 2: AccountForm::toastKey("panel_system_seting_text_regist_has"); break;
            default: break;
        }
    });
}

// Static, so it works without a panel. It moves the device from guest to named account in the
// store.
void RegistBindEmailPanel::onRegistered(const std::string& account) {
    // Read first, because the last line of this method clears the stored value and the list entry
    // needs the old id.
    const std::string guest = LoginSystem::get(LoginSystem::OPENID_VISITOR);
    // Without a guest open id there is nothing to name; an empty id would poison the account list.
    if (!guest.empty()) LoginSystem::addOpenIdToUserList(guest, account, false, "1", "1");
    LoginSystem::set(LoginSystem::UNIQUECODE, LoginSystem::GetUniqueCode());
    LoginSystem::set(LoginSystem::ACCOUNT, account);
    LoginSystem::set(LoginSystem::OPENID_VISITOR, "");
}
