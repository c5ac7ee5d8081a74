#pragma once
// Request builders of friends, letters, mail and the award centre. The friend requests arm the
// busy overlay's ten-second time-out and show it; mail and award requests show none (the mail
// screen's replay button shows its own image-less overlay first). The mail-list request itself is
// the connection's (net/SocketSender.h), since every login asks for the attachment list.

#include <string>

namespace SocketSender {

// --- friends -------------------------------------------------------------------------------
void GetFriendList();
void GetRecommandInviteList();
void GetInviteList();
void GetRecElectricList();
// DceSearchPlayer with the typed name; uid is never set.
void SearchPlayer(const std::string& name);
// Accepts that player's invitation.
void AddFriend(const std::string& uid);
void refuseAddFriend(const std::string& uid, const std::string& name);
void deleteFriend(const std::string& uid, const std::string& name);
void sendElectric(const std::string& uid, const std::string& name);
void drawElectric(const std::string& uid);
void drawAllElectric();

// --- mail ----------------------------------------------------------------------------------
void GetMailProp(const std::string& mailId);
void sendEmailToFriend(const std::string& uid, const std::string& text);
void DceBattleReview(const std::string& battleId);

// --- award centre --------------------------------------------------------------------------
void AwardCenter();
// DceGetAward with the id and all = false.
void AcceptAward(const std::string& id);
// DceGetAward with all = true; the id is left as the last single accept set it.
void AcceptAllAward();

}  // namespace SocketSender
