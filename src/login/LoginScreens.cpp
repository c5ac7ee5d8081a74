/*
 * Loads the login controller first and then the five account screens, in a fixed order, so that
 * one call readies the whole group.
 */
#include "login/LoginScreens.h"

#include "login/BindEmailPanel.h"
#include "login/LoginSystem.h"
#include "login/PasswordChangePanel.h"
#include "login/PasswordFindBackpanel.h"
#include "login/RegisterLoginPanel.h"
#include "login/UserCenterPanel.h"

namespace LoginScreens {

void load() {
    LoginSystem::load();
    UserCenterPanel::load();
    PasswordChangePanel::load();
    PasswordFindBackpanel::load();
    BindEmailPanelInfo::load();
    RegisterLoginPanel::load();
}

}  // namespace LoginScreens
