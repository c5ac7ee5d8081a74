/*
 * Turns server replies about friends, mail and awards into calls on the panels and data stores of
 * those features. registerMailHandlers binds packet ids to the functions here; when such a packet
 * arrives, its function narrows the generic message with as<>, passes the fields on and in several
 * cases fires a refresh event afterwards. Friend and award replies take down the loading overlay
 * first, so it goes away even if the cast yields null. The type field of a mail message selects
 * one of two stores.
 */
#include "social/MailHandlers.h"

#include "frame/CanUseFlags.h"
#include "frame/Config_LocaleText.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/Toasts.h"
#include "net/BasicWatcher.h"
#include "net/PacketIds.h"
#include "platform/Log.h"
#include "social/AwardCenterSystem.h"
#include "social/EmailOptData.h"
#include "social/EmailPanel.h"
#include "social/EmailSystem.h"
#include "social/FriendsPanel.h"
#include "social/FriendsSystem.h"
#include "toolkit/LoadingFrame.h"

#include "social.pb.h"

namespace {

// The mail handlers call this after the store has been written, so listeners that read the store
// see the new data.
void refreshItems() { EventManager::dispatchGameEvent(EventDefines::EVENT_REFRESH_ITEM); }

// --- friends -------------------------------------------------------------------------------

void onFriendList(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseFriendList>(m)) FriendsSystem::openFriendsPanel(*msg);
    // Fired after the data call, so listeners find the new list in place; it also fires when the
    // cast gave null.
    EventManager::dispatchGameEvent(EventDefines::EVENT_FRIENDS_REFRESH);
}

void onRecommandInviteList(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseRecommandInviteList>(m)) FriendsSystem::setSysFriendsData(*msg);
    EventManager::dispatchGameEvent(EventDefines::EVENT_FRIENDS_REFRESH);
}

void onInvitedList(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseInvitedList>(m)) FriendsSystem::onInvitedList(*msg);
}

void onRecElectricList(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseRecElectricList>(m)) FriendsSystem::onRecElectricList(*msg);
}

void onSearchPlayer(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseSearchPlayer>(m);
    // Only the uid "-1" leads to a toast; for any other result this handler does nothing beyond
    // hiding the overlay.
    if (msg && msg->uid() == "-1")
        GlobalSystem::toastKey("panel_friends_panel_2_comment_6");
}

void onAddFriend(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseAddFriend>(m)) FriendsPanel::showToAddFriendWorw(msg->result());
}

void onRefuseAddFriend(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseRefuseAddFriend>(m)) FriendsPanel::showToAddRefuseFriendWorw(msg->result(), msg->name());
}

void onDeleteFriend(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseDeleteFriend>(m)) FriendsPanel::showToDeleteWorw(msg->result(), msg->name());
}

void onSendElectric(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseSendElectric>(m)) FriendsPanel::showToHavWorw(msg->result(), msg->name());
}

void onDrawElectric(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseDrawElectric>(m)) FriendsPanel::showToDrawWorw(msg->result());
}

void onDrawAllElectric(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    const auto* msg = as<DseDrawAllElectric>(m);
    if (!msg) return;
    // -1 selects the DRAW_ALL_NONE message. Any other value, 0 included, goes along with DRAW_ALL
    // as the count: 3 gives showToDrawWorw(DRAW_ALL, 3).
    if (msg->successdraw() == -1) FriendsPanel::showToDrawWorw(FriendsPanel::DRAW_ALL_NONE);
    else FriendsPanel::showToDrawWorw(FriendsPanel::DRAW_ALL, msg->successdraw());
}

// --- mail ----------------------------------------------------------------------------------

template <class Repeated>
std::vector<const MailData*> mails(const Repeated& list) {
    // Collects addresses, not copies: the pointers lead into the message's own list and are valid
    // only while that message exists and its list is unaltered.
    std::vector<const MailData*> out;
    for (const MailData& m : list) out.push_back(&m);
    return out;
}

void onMailList(google::protobuf::Message& m) {
    const auto* msg = as<DseMailList>(m);
    if (!msg) return;
    // A type other than these two stores nothing, yet the panel call, the refresh and the tips
    // below still run. The store is filled first so that they come after the new data.
    if (msg->type() == EmailOptData::TYPE_PROP) EmailOptData::AddporpData(mails(msg->maillist()));
    else if (msg->type() == EmailOptData::TYPE_SYS) EmailOptData::AddsysData(mails(msg->maillist()));
    EmailSystem::openPanel();
    refreshItems();
    EmailSystem::RenameTips();
}

void onUpdateMail(google::protobuf::Message& m) {
    const auto* msg = as<DseUpdateMail>(m);
    if (!msg) return;
    if (msg->type() == EmailOptData::TYPE_PROP) EmailOptData::AlterpropData(msg->mail());
    else if (msg->type() == EmailOptData::TYPE_SYS) EmailOptData::AltersysData(msg->mail());
    refreshItems();
}

void onAddMail(google::protobuf::Message& m) {
    const auto* msg = as<DseAddMail>(m);
    if (!msg) return;
    if (msg->type() == EmailOptData::TYPE_PROP) EmailOptData::AddpropItemData(msg->mail());
    else if (msg->type() == EmailOptData::TYPE_SYS) EmailOptData::AddsysItemData(msg->mail());
    refreshItems();
    // Raised for a new mail of whatever type. onUpdateMail, which alters an existing mail, leaves
    // this flag alone.
    CanUseSystem::setMailUseFlag(true);
}

void onSendMail(google::protobuf::Message& m) {
    if (const auto* msg = as<DseSendMail>(m)) EmailOptData::sentEmailResult(msg->result());
    refreshItems();
}

void onGetMailProp(google::protobuf::Message& m) {
    // Called before the cast and without looking at the result, so the panel learns of the answer
    // even when the cast gives null.
    EmailPanel::claimAnswered();
    if (const auto* msg = as<DseGetMailProp>(m)) EmailPanel::Wind_Words(msg->res());
    refreshItems();
}

void onBattleReview(google::protobuf::Message& m) {
    // The replay button puts up the image-less overlay, hence this call and not the
    // LoadingFrame_Hide of the friend and award handlers.
    LoadingFrame_NoImg_Hide();
    const auto* msg = as<DseBattleReview>(m);
    if (!msg) return;
    // Any result but 0 ends here with a toast, before setPkg, so a refused replay does not hand
    // EmailSystem a new package.
    if (msg->res() != 0) {
        GlobalSystem::toastKey("panel_mail_txt_wind_4");
        return;
    }
    // The package has to be handed over before the two start steps, which take no arguments of
    // their own.
    EmailSystem::setPkg(*msg);
    EmailSystem::StartEmailFight();
    EmailSystem::StartEmailFight_step2();
}

// --- award centre --------------------------------------------------------------------------

void onAwardCenter(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    if (const auto* msg = as<DseAwardCenter>(m)) AwardCenterSystem::awardCenterResponse(*msg);
}

void onGetAward(google::protobuf::Message& m) {
    LoadingFrame_Hide();
    // Answers both AcceptAward and AcceptAllAward, since the two send the same DceGetAward packet.
    if (const auto* msg = as<DseGetAward>(m)) AwardCenterSystem::acceptResponse(*msg);
}

}  // namespace

namespace MailHandlers {

// The handlers above have internal linkage, so these rows are the only way to reach them: a new
// reply needs both a function and a row. The handlers share one signature, so the compiler cannot
// notice an id paired with the wrong function.
void registerMailHandlers() {
    BasicWatcher::setHandler(ID_DseMailList, onMailList);
    BasicWatcher::setHandler(ID_DseUpdateMail, onUpdateMail);
    BasicWatcher::setHandler(ID_DseAddMail, onAddMail);
    BasicWatcher::setHandler(ID_DseSendMail, onSendMail);
    BasicWatcher::setHandler(ID_DseGetMailProp, onGetMailProp);
    BasicWatcher::setHandler(ID_DseBattleReview, onBattleReview);
    BasicWatcher::setHandler(ID_DseAwardCenter, onAwardCenter);
    BasicWatcher::setHandler(ID_DseGetAward, onGetAward);
    BasicWatcher::setHandler(ID_DseFriendList, onFriendList);
    BasicWatcher::setHandler(ID_DseRecommandInviteList, onRecommandInviteList);
    BasicWatcher::setHandler(ID_DseInvitedList, onInvitedList);
    BasicWatcher::setHandler(ID_DseRecElectricList, onRecElectricList);
    BasicWatcher::setHandler(ID_DseAddFriend, onAddFriend);
    BasicWatcher::setHandler(ID_DseRefuseAddFriend, onRefuseAddFriend);
    BasicWatcher::setHandler(ID_DseDeleteFriend, onDeleteFriend);
    BasicWatcher::setHandler(ID_DseSendElectric, onSendElectric);
    BasicWatcher::setHandler(ID_DseDrawElectric, onDrawElectric);
    BasicWatcher::setHandler(ID_DseDrawAllElectric, onDrawAllElectric);
    BasicWatcher::setHandler(ID_DseSearchPlayer, onSearchPlayer);
}

}  // namespace MailHandlers
