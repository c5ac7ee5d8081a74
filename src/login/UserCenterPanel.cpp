/*
 * Offers three account actions and keeps the e-mail row in step with the bind state. That state
 * reaches updateBindState() from two sides: the answer to the request sent on opening, and the
 * event named by BindEmailPanel. The stored flag then decides which dialog bindEmail() opens.
 */
#include "login/UserCenterPanel.h"

#include "toolkit/Alerts.h"
#include "frame/Config.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventManager.h"
#include "login/AccountForm.h"
#include "login/LoginSystem.h"
#include "login/PasswordChangePanel.h"

using Config_LocaleText::lang;

// Counts the panels built, so that an answer can be matched to the opening that asked for it.
int UserCenterPanel::s_openings = 0;

UserCenterPanel* UserCenterPanel::open() {
    return openOne();
}

UserCenterPanel::UserCenterPanel()
    : SinglePanel("panel_user_center", Config::PANELTYPE_LVL_3,
                  {"panel_system/panel_system", "panel_user_center/panel_user_center"}) {
    ++s_openings;
    onClicked(need<engine::Button>("btn_close"), [this] { closePanel(); });
    struct Row {
        const char* group;
        const char* label;
        void (UserCenterPanel::*action)();
    };
    // One line per button: layout group, label key and the method a tap runs. A new action needs
    // its group in the layout as well as a line here.
    const Row rows[] = {
        {"btn_1", "panel_system_seting_text_btn_user", &UserCenterPanel::switchAccount},
        {"btn_2", "panel_system_seting_text_mima", &UserCenterPanel::changePwd},
        {"btn_3", "panel_system_seting_text_btn_bind_mail", &UserCenterPanel::bindEmail},
    };
    for (const Row& row : rows) {
        engine::Node* group = need(row.group);
        if (!group) continue;
        AccountForm::setLabel(toolkit::findWidget(group, "txt_name"), lang(row.label));
        // The method pointer is copied into the callback, because the table is local to the
        // constructor and gone by the time of a tap.
        onClicked(toolkit::findWidget<engine::Button>(group, "btn_yellow"), [this, a = row.action] { (this->*a)(); });
    }
    m_mailGroup = getChild("btn_3");
    AccountForm::setLabel(need("comment_title"), lang("panel_system_seting_text_btn_user_center"));
    AccountForm::setLabel(need("comment_1"), lang("panel_system_seting_text_btn_user"));
    AccountForm::setLabel(need("comment_2"), lang("panel_system_seting_text_mima"));
    AccountForm::setLabel(need("comment_3"), lang("panel_system_seting_text_btn_bind_mail"));
    // Registered under this panel as owner; closing() removes it by the same key.
    EventManager::addEventListener(BindEmailPanel::EVENT, this, [this](const BindEmailState& state) {
        updateBindState(state);
    });
    // Last, when m_mailGroup is set and the row is ready to be redrawn by the answer.
    askBindState();
}

// Code 20 means no e-mail is bound, 21 that one is; other codes leave the state as it was.
void UserCenterPanel::askBindState() {
    const int opening = s_openings;
    LoginSystem::checkBindMail(LoginSystem::get(LoginSystem::ACCOUNT), [opening](const platform::HttpResponse& r) {
        // The panel may have closed, or closed and opened again, while the request ran. If opening
        // 1 asked and 2 is now shown, the answer is dropped, as 2 has sent its own request.
        if (!instance() || s_openings != opening) return;
        const auto answer = AccountForm::readAnswer(r, true);
        if (!answer) return;
        if (answer->code == 20) {
            instance()->updateBindState({false, ""});
        } else if (answer->code == 21) {
            // Stays empty if the answer has no text under "mail"; the state is still bound, and
            // updateBindState() then keeps the address it knew.
            std::string mail;
            if (answer->content.is_object()) {
                auto it = answer->content.find("mail");
                if (it != answer->content.end() && it->is_string()) mail = it->get<std::string>();
            }
            instance()->updateBindState({true, mail});
        }
    });
}

// Stores the state before looking at the widgets, so bindEmail() is right even if the layout has
// no e-mail row.
void UserCenterPanel::updateBindState(const BindEmailState& state) {
    if (!state.mail.empty()) m_mail = state.mail;
    m_bound = state.result;
    if (!m_mailGroup) return;
    AccountForm::setLabel(toolkit::findWidget(m_mailGroup, "txt_name"),
                          lang(m_bound ? "panel_system_seting_text_btn_has_bind_mail"
                                       : "panel_system_seting_text_btn_bind_mail"));
    // The bound state only changes the pictures. The button goes on taking taps, because a bound
    // player uses it to see the address.
    if (auto* button = toolkit::findWidget<engine::Button>(m_mailGroup, "btn_yellow"))
        button->setImages("#Yellow-button.png", "#Yellow-button-press.png", m_bound ? "#the_gray_button.png" : "");
}

void UserCenterPanel::switchAccount() { GlobalSystem::restart(); }

// A guest has no password to change, so the tap ends in a toast.
void UserCenterPanel::changePwd() {
    if (LoginSystem::checkVisitor()) {
        AccountForm::toastKey("panel_passwordlogin_txt_is_visitor");
        return;
    }
    PasswordChangePanel::open();
}

// Guests are turned away first. Then a bound account gets the dialog that shows its address, an
// unbound one the dialog that binds it.
void UserCenterPanel::bindEmail() {
    if (LoginSystem::checkVisitor()) {
        AccountForm::toastKey("panel_passwordlogin_txt_is_visitor");
        return;
    }
    if (m_bound)
        BindEmailPanelInfo::open(m_mail);
    else
        BindEmailPanel::open();
}

void UserCenterPanel::closing() {
    // The listener holds a pointer to this panel; left in place, the next event would call into a
    // destroyed object.
    EventManager::removeEventListener(BindEmailPanel::EVENT, this);
}
