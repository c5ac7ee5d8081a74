#pragma once
// Reply handlers of the chat share: chat replies and lines, the chat history, broadcasts, the
// black list and the friend invitation sent from the chat. The friend, mail and award-centre
// rows of the same family are filled by MailHandlers.

namespace SocialHandlers {

// Fills the rows of DseChat, DseChatMsg, DseChatMsgLog, DseBroadcast, DseBlackList,
// DseBlackListOpt and DseInviteFriend, then the rows of MailHandlers.
void registerSocialHandlers();

}  // namespace SocialHandlers
