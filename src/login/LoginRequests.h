#pragma once
// Request builders of the new role.

#include <string>

namespace SocketSender {
// DceGetWeakCamp, no fields, no overlay.
void getWeakCamp();
// DceSetRole, no overlay.
void setRole(const std::string& name, int head, int camp, bool byweak);
// DceCheckPlayerName, no overlay.
void CheckPlayerName(const std::string& name);
}  // namespace SocketSender
