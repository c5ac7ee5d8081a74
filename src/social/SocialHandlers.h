#pragma once
// Reply handlers of the chat share: chat replies and lines, the chat history, broadcasts, the
// black list and the friend invitation sent from the chat. Mail and the other friend replies
// fill their rows of the same family when they are built.

namespace SocialHandlers {

// Fills the rows of DseChat, DseChatMsg, DseChatMsgLog, DseBroadcast, DseBlackList,
// DseBlackListOpt and DseInviteFriend.
void registerSocialHandlers();

}  // namespace SocialHandlers
