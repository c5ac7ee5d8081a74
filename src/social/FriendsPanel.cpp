#include "social/FriendsPanel.h"

#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"

using Config_LocaleText::lang;

namespace {

void toast(const std::string& text) { GlobalSystem::Wind_Words(nullptr, text, 255, 255, 255); }

}  // namespace

void FriendsPanel::showToAddInvFriendWorw(int result, const std::string& name) {
    switch (result) {
        case 0: toast(lang("panel_friends_panel_iveadd_wind_word_1")); break;
        case 1: toast(lang("panel_friends_panel_iveadd_wind_word_2", name)); break;
        case 2: toast(lang("panel_friends_panel_iveadd_wind_word_3")); break;
        case 3: toast(lang("panel_friends_panel_iveadd_wind_word_4")); break;
        case 4: toast(lang("panel_friends_panel_delete_wind_word_3")); break;
        case 5: toast(lang("panel_friends_panel_iveadd_wind_word_5")); break;
        case 6: toast(lang("panel_friends_panel_iveadd_wind_word_6")); break;
        default: break;
    }
}

void FriendsPanel::showToBlackNameWorw(int res) {
    if (res < 0 || res > 4) return;
    toast(lang("panel_friends_panel_blackname_wind_word_" + std::to_string(res + 1)));
}
