// The account screens' seam filled with the login controller.
#include "login/AccountForm.h"
#include "login/LoginSystem.h"

namespace AccountForm {

// Fills the function slots of the struct that login() hands out by reference. A screen that calls
// through these slots needs this to have run first; a second run assigns the same functions again.
void useLoginSystem() {
    Login& l = login();
    l.accountChangePwd = LoginSystem::AccountChangePwd;
    l.accountFindBack = LoginSystem::AccountFindBack;
    l.accountBindEmail = LoginSystem::AccountBindEmail;
    l.registBindEmail = LoginSystem::registBindEmail;
    l.checkBindMail = LoginSystem::checkBindMail;
    // The lambda fixes the slot to three strings, account, password and mail by position, and
    // drops whatever the request returns.
    l.registerLoginRequest = [](const std::string& a, const std::string& p, const std::string& m) {
        LoginSystem::RegisterLoginRequest(a, p, m);
    };
    l.bindLoginRequest = [](const std::string& a, const std::string& p, const std::string& m) {
        LoginSystem::BindLoginRequest(a, p, m);
    };
    l.editBoxStrNumCheck = LoginSystem::EditBoxStrNumCheck;
    l.editBoxPhoneNumCheck = LoginSystem::EditBoxPhoneNumCheck;
    // The getters look the value up at each call, so a change made after this setup is seen.
    l.account = [] { return LoginSystem::get(LoginSystem::ACCOUNT); };
    l.openId = [] { return LoginSystem::get(LoginSystem::OPENID); };
    l.visitorOpenId = [] { return LoginSystem::get(LoginSystem::OPENID_VISITOR); };
    l.checkVisitor = LoginSystem::checkVisitor;
    l.addOpenIdToUserList = LoginSystem::addOpenIdToUserList;
    l.uniqueCode = LoginSystem::GetUniqueCode;
    // The setters bind the storage key here, so a screen passes the value alone and needs no
    // LoginSystem key.
    l.setUniqueCode = [](const std::string& c) { LoginSystem::set(LoginSystem::UNIQUECODE, c); };
    l.setAccount = [](const std::string& a) { LoginSystem::set(LoginSystem::ACCOUNT, a); };
    l.setVisitorOpenId = [](const std::string& o) { LoginSystem::set(LoginSystem::OPENID_VISITOR, o); };
}

}  // namespace AccountForm
