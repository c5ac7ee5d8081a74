/*
 * Builds the outgoing packets for friends, mail and awards and hands them to send. A builder
 * fetches the message for its packet id, through friendRequest if the player is to wait behind an
 * overlay and through prototype directly if not, and fills in its fields. Message objects are
 * reused between calls, so a field keeps its earlier value unless it is set again. Answers arrive
 * separately, through the handlers in MailHandlers.cpp.
 */
#include "social/MailRequests.h"

#include "net/SocketSender.h"

#include "social.pb.h"

namespace SocketSender {

namespace {

// A friend request the player waits for: the overlay gives up after ten seconds with its toast.
template <class M>
M* friendRequest(std::uint16_t id) {
    // The friend reply handlers take this overlay down as their first step. A request added
    // through this helper needs a reply handler that does the same, or the player waits for the
    // time-out.
    overlay(Overlay::Mode1);
    return prototype<M>(id);
}

}  // namespace

void GetFriendList() { send(friendRequest<DceFriendList>(ID_DceFriendList)); }
void GetRecommandInviteList() { send(friendRequest<DceRecommandInviteList>(ID_DceRecommandInviteList)); }
void GetInviteList() { send(friendRequest<DceInvitedList>(ID_DceInvitedList)); }
void GetRecElectricList() { send(friendRequest<DceRecElectricList>(ID_DceRecElectricList)); }

void SearchPlayer(const std::string& name) {
    if (auto* m = friendRequest<DceSearchPlayer>(ID_DceSearchPlayer)) {
        m->set_name(name);
        send(m);
    }
}

void AddFriend(const std::string& uid) {
    if (auto* m = friendRequest<DceAddFriend>(ID_DceAddFriend)) {
        m->set_uid(uid);
        send(m);
    }
}

void refuseAddFriend(const std::string& uid, const std::string& name) {
    if (auto* m = friendRequest<DceRefuseAddFriend>(ID_DceRefuseAddFriend)) {
        m->set_uid(uid);
        m->set_name(name);
        send(m);
    }
}

void deleteFriend(const std::string& uid, const std::string& name) {
    if (auto* m = friendRequest<DceDeleteFriend>(ID_DceDeleteFriend)) {
        m->set_uid(uid);
        m->set_name(name);
        send(m);
    }
}

void sendElectric(const std::string& uid, const std::string& name) {
    if (auto* m = friendRequest<DceSendElectric>(ID_DceSendElectric)) {
        m->set_uid(uid);
        m->set_name(name);
        send(m);
    }
}

void drawElectric(const std::string& uid) {
    if (auto* m = friendRequest<DceDrawElectric>(ID_DceDrawElectric)) {
        m->set_uid(uid);
        send(m);
    }
}

void drawAllElectric() { send(friendRequest<DceDrawAllElectric>(ID_DceDrawAllElectric)); }

void GetMailProp(const std::string& mailId) {
    if (auto* m = prototype<DceGetMailProp>(ID_DceGetMailProp)) {
        m->set_id(mailId);
        send(m);
    }
}

void sendEmailToFriend(const std::string& uid, const std::string& text) {
    if (auto* m = prototype<DceSendMail>(ID_DceSendMail)) {
        m->set_uid(uid);
        m->set_text(text);
        send(m);
    }
}

void DceBattleReview(const std::string& battleId) {
    // The leading :: picks the message class; without it the name would mean this function, which
    // hides the class inside the namespace.
    if (auto* m = prototype<::DceBattleReview>(ID_DceBattleReview)) {
        m->set_id(battleId);
        send(m);
    }
}

void AwardCenter() { send(prototype<DceAwardCenter>(ID_DceAwardCenter)); }

void AcceptAward(const std::string& id) {
    if (auto* m = prototype<DceGetAward>(ID_DceGetAward)) {
        m->set_id(id);
        // Set explicitly because after AcceptAllAward the reused message still has all = true.
        m->set_all(false);
        send(m);
    }
}

void AcceptAllAward() {
    if (auto* m = prototype<DceGetAward>(ID_DceGetAward)) {
        m->set_all(true);
        send(m);
    }
}

}  // namespace SocketSender
