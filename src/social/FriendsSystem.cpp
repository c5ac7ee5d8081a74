/*
 * Holds the latest friend data from the server and derives the badge flags from it. Reply handlers
 * store a message first and announce it afterwards, since listeners read the data back through the
 * getters here. The friends screen opens through a two-step exchange: open sends the requests and
 * sets a flag, and the arriving friend list uses it up.
 */
#include "social/FriendsSystem.h"

#include "frame/CanUseFlags.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "social/FriendsPanel.h"
#include "social/MailRequests.h"

#include "social.pb.h"

namespace FriendsSystem {

namespace {

// An empty optional means that no such message has come yet, which is different from a message
// with an empty list.
struct State {
    bool openRequest = false;
    std::optional<DseFriendList> friends;
    std::optional<DseRecommandInviteList> recommended;
    bool recommendedFake = false;
    std::optional<DseInvitedList> invited;
    std::optional<DseRecElectricList> gifts;
    bool invitationsWaiting = false;
    bool giftsToCollect = false;
};
State& st() {
    static State s;
    return s;
}

// Points into the slot itself, so sorting through it changes the held list. A later message is
// assigned into the same object; load empties the slot and ends the pointer's life.
template <class M>
M* held(std::optional<M>& slot) {
    return slot ? &*slot : nullptr;
}

// The home badge is either flag; the home screen redraws, then an open friends screen.
void badge() {
    CanUseSystem::setFriendUseFlag(st().invitationsWaiting || st().giftsToCollect);
    EventManager::dispatchGameEvent(EventDefines::EVENT_FRIENDS_REFRESH);
}

}  // namespace

void load() { st() = State{}; }

// The friend list is asked for last because its arrival opens the screen: when replies come in the
// order of asking, the other three lists are already held by then.
void open() {
    SocketSender::GetRecElectricList();
    SocketSender::GetInviteList();
    SocketSender::GetRecommandInviteList();
    SocketSender::GetFriendList();
    setFriendsPanelFlag(true);
}

void setFriendsPanelFlag(bool on) { st().openRequest = on; }
bool getFriendsPanelFlag() { return st().openRequest; }

// The list is stored before anything else because the screen draws its first tab while being
// constructed. Clearing the request makes each one open the screen once; a list that comes unasked
// is just held.
void openFriendsPanel(const DseFriendList& msg) {
    st().friends = msg;
    if (!st().openRequest) return;
    st().openRequest = false;
    FriendsPanel::open();
}

DseFriendList* getFriendsData() { return held(st().friends); }
DseRecommandInviteList* getSysFriendsData() { return held(st().recommended); }
DseInvitedList* getAddFriendsData() { return held(st().invited); }
DseRecElectricList* getGetFriendsData() { return held(st().gifts); }

void setSysFriendsData(const DseRecommandInviteList& msg) {
    st().recommended = msg;
    st().recommendedFake = false;
}
// List and mark change together here and in setSysFriendsData, so real players are never taken for
// made-up ones or the reverse.
void setFakeSysFriendsData(const DseRecommandInviteList& msg) {
    st().recommended = msg;
    st().recommendedFake = true;
}
bool sysFriendsFake() { return st().recommendedFake; }
void setAddFriendsData(const DseInvitedList& msg) { st().invited = msg; }
void setGetFriendsData(const DseRecElectricList& msg) { st().gifts = msg; }

void setAddFriendsFlag(bool on) { st().invitationsWaiting = on; }
bool getAddFriendsFlag() { return st().invitationsWaiting; }
void setGetFriendsFlag(bool on) { st().giftsToCollect = on; }
bool getGetFriendsFlag() { return st().giftsToCollect; }

int remainingDraws() { return DRAW_LIMIT - (st().gifts ? st().gifts->drawnum() : 0); }

void onInvitedList(const DseInvitedList& msg) {
    setAddFriendsData(msg);
    setAddFriendsFlag(msg.invitedlist_size() > 0);
    badge();
}

// Gifts alone do not raise the flag: three gifts with a drawnum of 20 leave it off, with 19 it is
// on. The flag has to be set before badge, which reads it.
void onRecElectricList(const DseRecElectricList& msg) {
    setGetFriendsData(msg);
    setGetFriendsFlag(msg.electriclist_size() > 0 && DRAW_LIMIT - msg.drawnum() > 0);
    badge();
}

}  // namespace FriendsSystem
