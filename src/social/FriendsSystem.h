#pragma once
// What the game server says of the player's friends: the friend list, the recommended players
// (or a search's made-up result), the invitations received and the stamina gifts waiting. Each
// list message replaces the held one whole; the friends screen sorts the held lists in place.
// From the invitations and the gifts come the two badge flags behind the home screen's friend
// badge. The friends screen opens once the friend list arrives after the home button asked.

#include <optional>

class DseFriendList;
class DseRecommandInviteList;
class DseInvitedList;
class DseRecElectricList;

namespace FriendsSystem {

// Gifts a player may collect a day.
inline constexpr int DRAW_LIMIT = 20;
// Level from which the home screen's friends button works.
inline constexpr int OPEN_LEVEL = 20;

// Nothing held, flags off, no open request (load time, restart, tests).
void load();

// The home screen's friends button (from level 20): asks for the gifts, the invitations, the
// recommended players and, last, the friend list, and sets the open request.
void open();

void setFriendsPanelFlag(bool on);
bool getFriendsPanelFlag();
// Holds the friend list; opens the friends screen when the open request is set, and clears it.
void openFriendsPanel(const DseFriendList& msg);

// The held lists, mutable so the screen sorts them in place; null before the first of a kind.
DseFriendList* getFriendsData();
DseRecommandInviteList* getSysFriendsData();
DseInvitedList* getAddFriendsData();
DseRecElectricList* getGetFriendsData();

void setSysFriendsData(const DseRecommandInviteList& msg);
// A search that named a made-up broadcast player: the recommended list becomes that one entry,
// marked made-up, and nothing goes to the server.
void setFakeSysFriendsData(const DseRecommandInviteList& msg);
// The held recommended players are a made-up search result.
bool sysFriendsFake();
void setAddFriendsData(const DseInvitedList& msg);
void setGetFriendsData(const DseRecElectricList& msg);

void setAddFriendsFlag(bool on);
bool getAddFriendsFlag();
void setGetFriendsFlag(bool on);
bool getGetFriendsFlag();

// Collections left today: 20 minus the held gifts list's drawnum (20 before any list).
int remainingDraws();

// The reply reactions of the badge lists: hold, set the flag, the home badge, then the events.
void onInvitedList(const DseInvitedList& msg);
void onRecElectricList(const DseRecElectricList& msg);

}  // namespace FriendsSystem
