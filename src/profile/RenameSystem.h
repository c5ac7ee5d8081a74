#pragma once
// Renaming a ship or the player's role: the controller shows the busy overlay and sends the
// request; the replies' handlers turn the server's result code into the rename screen's toast.
// Neither reply changes any name here: the new one comes with the next ship list or player record.

#include <string>

namespace RenameSystem {

// Registers the rename replies' handlers and loads the rename screen (nothing open).
void load();

// Busy overlay with its 10-second time-out, then DceRenameShip / DceRenameRole.
void RenameShip(const std::string& shipId, const std::string& name);
void RenameRole(const std::string& name);

}  // namespace RenameSystem

// The DseRenameShip and DseRenameRole rows of the profile; RenameSystem::load calls it.
void registerProfileHandlers();
