#pragma once
// The profile's requests to the game server.

#include <string>

namespace SocketSender {

// DceRenameShip with the ship's server id and the new name; no busy overlay.
void RenameShip(const std::string& shipId, const std::string& name);
// DceRenameRole with the new name; no busy overlay.
void RenameRole(const std::string& name);
// The military rank's three requests, without fields.
void DceMilitaryRankInfo();
void DceMilitaryRankGetDailyReward();
void DceMilitaryRankUpgrad();

}  // namespace SocketSender
