/*
 * Builds a three-row registration form and sends it as one of two requests. Each edit box tests
 * its own text when editing ends and leaves the result in a member of the panel; submit() relies
 * on those results and does not test again. The stored open id and account name are read once, in
 * the constructor, and decide at submit time whether a guest is bound or a new account registered.
 */
#include "login/RegisterLoginPanel.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "login/AccountForm.h"
#include "login/LoginSystem.h"
#include "toolkit/LoadingFrame.h"

using Config_LocaleText::lang;

RegisterLoginPanel* RegisterLoginPanel::open() {
    return openOne();
}

void RegisterLoginPanel::Close() {
    close();
}

// The labels are set row by row first; the boxes follow, each tied to the member that receives its
// test result.
RegisterLoginPanel::RegisterLoginPanel() : SinglePanel("panel_register_login") {
    setShadowClose(false);
    m_openId = LoginSystem::get(LoginSystem::OPENID);
    m_account = LoginSystem::get(LoginSystem::ACCOUNT);
    onClicked(need<engine::Button>("top"), [this] { closePanel(); });
    AccountForm::setLabel(need("title"), lang("panel_registerlogin_txt_title_1"));
    engine::Node* form = need("register_login");
    if (engine::Node* group = form ? toolkit::findWidget(form, "btn_red") : nullptr) {
        AccountForm::setLabel(toolkit::findWidget(group, "txt_name"), lang("panel_registerlogin_btn_red_1"));
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_red"), [this] { submit(); });
    }
    struct RowText {
        const char* row;
        const char* title;
        const char* comment;
    };
    const RowText rows[] = {
        {"account", "panel_registerlogin_txt_account", "panel_passwordlogin_txt_account_comment"},
        {"password", "panel_registerlogin_txt_password", "panel_passwordlogin_txt_account_comment"},
        {"email", "panel_registerlogin_txt_email", "panel_registerlogin_txt_phone_comment"},
    };
    for (const RowText& r : rows) {
        engine::Node* row = form ? toolkit::findWidget(form, r.row) : nullptr;
        // A row absent from the layout is passed over and the others still get their texts.
        if (!row) continue;
        AccountForm::setLabel(toolkit::findWidget(row, "txt_title"), lang(r.title));
        AccountForm::setLabel(toolkit::findWidget(row, "txt_comment"), lang(r.comment));
    }
    m_accountBox = addBox("account", false, 16, lang("panel_passwordlogin_txt_TextField_1"), &m_accountOk, false);
    m_pwdBox = addBox("password", true, 16, lang("panel_passwordlogin_txt_TextField_2"), &m_pwdOk, false);
    m_emailBox = addBox("email", false, 30, lang("panel_registerlogin_txt_TextField_1"), &m_emailOk, true);
}

// Creates one edit box inside the named row and returns a plain pointer to it, or null when the
// row has no field image. The caller's result must outlive the box, since the event callback
// writes through that pointer. The email flag only selects which check runs.
engine::EditBox* RegisterLoginPanel::addBox(const char* rowName, bool password, int maxLength,
                                            const std::string& placeholder, std::optional<bool>* result, bool email) {
    engine::Node* form = getChild("register_login");
    engine::Node* row = form ? toolkit::findWidget(form, rowName) : nullptr;
    engine::Node* bg = row ? toolkit::findWidget(row, "bg") : nullptr;
    if (!bg) {
        need(std::string(rowName) + "/bg");
        return nullptr;
    }
    // The box sits on the row's field image, so the checks find the row's comment label as
    // the box's grandparent.
    auto box = engine::EditBox::create({291, 34});
    box->setName("editbox");
    box->setPosition(bg->contentSize().width / 2, bg->contentSize().height / 2);
    box->setFont(std::string(Config::RES_FONT_UI_PATH), 20);
    box->setFontColor({255, 167, 54});
    box->setReturnKey(engine::ReturnKey::Done);
    box->setPasswordMode(password);
    box->setSensitive(!password);
    box->setMaxLength(maxLength);
    box->setPlaceholder(placeholder);
    box->onEvent([result, email](engine::EditBox& b, engine::EditBox::Event e) {
        // Only the end of an edit updates the result, so while the player types it still describes
        // the text of the previous edit.
        if (e != engine::EditBox::Event::Ended) return;
        *result = email ? LoginSystem::EditBoxPhoneNumCheck(b) : LoginSystem::EditBoxStrNumCheck(b);
    });
    // Taken before the box is handed over; the field image holds the box from then on, and the
    // panel's pointer does not own it.
    engine::EditBox* raw = box.get();
    bg->addChild(box);
    return raw;
}

// The e-mail is optional, the account and password are not.
void RegisterLoginPanel::submit() {
    const std::string mail = m_emailBox ? m_emailBox->text() : "";
    // An optional that holds nothing also compares unequal to true, so typed text with no passed
    // test is refused. An empty box is let through whatever its last result was: no address, no
    // check.
    if (!mail.empty() && m_emailOk != true) {
        AccountForm::toastKey("panel_registerlogin_txt_error");
        return;
    }
    if (m_accountOk != true || m_pwdOk != true) {
        AccountForm::toastKey("panel_registerlogin_txt_error");
        return;
    }
    // No null check is needed here: a result can become true only through the callback of an
    // existing box, so both boxes exist once the test above has passed.
    const std::string account = m_accountBox->text();
    const std::string pwd = m_pwdBox->text();
    // Shown only after every refusal has been ruled out, so a refused form never leaves the
    // loading frame up.
    LoadingFrame_Show();
    // Open id "g1" with no account name binds the guest; open id "g1" with account "tom", or no
    // open id at all, registers a new account.
    if (!m_openId.empty() && m_account.empty())
        LoginSystem::BindLoginRequest(account, pwd, mail);
    else
        LoginSystem::RegisterLoginRequest(account, pwd, mail);
}
