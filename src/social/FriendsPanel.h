#pragma once
// The friends screen: four tabs over the lists FriendsSystem holds: the friends (give stamina,
// open a friend's card), adding friends (recommended players and a search by name), the
// invitations received (accept or refuse) and the stamina gifts received (collect). It opens
// only when the friend list arrives after the home button asked for it.
//
// The reply toasts of the friend family are plain functions of the class: they work whether the
// screen is open or not (the chat screen and the black list send friend requests too).

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <string>

class List;

class FriendsPanel : public SinglePanel<FriendsPanel> {
public:
    static constexpr const char* LAYOUT = "panel_friends";
    // Rows of the friends and gifts tabs, of the recommended players, of the requests.
    static constexpr const char* FRIEND_ITEM_LAYOUT = "friends_all_item_junxian";
    static constexpr const char* ADD_ITEM_LAYOUT = "friends_all_item";
    static constexpr const char* INVITED_ITEM_LAYOUT = "friends_add_item";
    static constexpr int FRIEND_LIMIT = 50;
    static constexpr int SEARCH_LIMIT = 15;
    // The codes of the collect-all reply: some collected (with the count), none.
    static constexpr int DRAW_ALL = 100;
    static constexpr int DRAW_ALL_NONE = 101;

    // Opens on tab 1; nothing while one is open. FriendsSystem.openFriendsPanel calls it.
    static void open() { openOne(); }
    static void closeFriendsPanel() { close(); }
    // EVENT_FRIENDS_REFRESH: redraws the current tab (tabs 1, 3 and 4 keep their scroll position).
    static void refresh();
    // The day text of a time t of the raw server clock: today, or the calendar days since.
    static std::string getDays(long long t);

    // Reply toasts; a code without a text shows nothing.
    static void showToHavWorw(int result, const std::string& name);
    static void showToDeleteWorw(int result, const std::string& name);
    static void showToAddFriendWorw(int result);
    static void showToAddRefuseFriendWorw(int result, const std::string& name);
    static void showToAddInvFriendWorw(int result, const std::string& name);
    static void showToBlackNameWorw(int res);
    static void showToDrawWorw(int result, int count = 0);

    int tab() const { return m_tab; }
    void showTab(int tab);
    void searchFriend();
    List* list(int tab) const;
    engine::EditBox* searchBox() const { return m_search.get(); }

    // Forgets the screen; its refresh listener is added again at the next opening.
    static void load();

private:
    friend SinglePanel;
    void closing() override;
    FriendsPanel();
    void redraw(int tab, bool keepPosition);
    engine::Node* panel(int tab) const;
    // The friend counter of tabs 1 and 2.
    engine::Node* counter(int tab) const;

    int m_tab = 1;
    std::shared_ptr<List> m_lists[4];
    std::shared_ptr<engine::EditBox> m_search;
};
