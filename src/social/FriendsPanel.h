#pragma once
// The friends screen's reply toasts that the chat share already needs: the friend invitation
// sent from the chat's player menu and the black-list results. The screen itself comes with the
// friends feature, which builds it around these.

#include <string>

class FriendsPanel {
public:
    // DseInviteFriend: 0 to 6 each their toast (1 names the player); other codes nothing.
    static void showToAddInvFriendWorw(int result, const std::string& name);
    // DseBlackListOpt: 0 to 4 show "panel_friends_panel_blackname_wind_word_1" to "_5".
    static void showToBlackNameWorw(int res);
};
