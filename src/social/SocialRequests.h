#pragma once
// Request builders of the chat share: chat lines, the black list, and the friend invitation the
// chat's player menu sends.

#include <string>

namespace SocketSender {

// DceChat: type (0 world, 1 guild, 2 private, 3 camp), uid, name, content; no overlay. A private
// line goes by uid with an empty name, or by name with an empty uid.
void chat(int type, const std::string& uid, const std::string& name, const std::string& content);
// DceBlackList, no fields; the overlay without a time-out, which the reply hides.
void sendShieldList();
// DceBlackListOpt: uid, type (0 block, 1 unblock); the overlay without a time-out.
void sendShieldOpt(const std::string& uid, int type);
// The same request with the overlay in mode 1; no flow sends it.
void blackNameOpt(const std::string& uid, int type);
// DceInviteFriend: uid, name; the overlay in mode 1.
void InviteFriend(const std::string& uid, const std::string& name);

}  // namespace SocketSender
