#pragma once
// The handlers of the arena's replies.

namespace ArenaHandlers {

// Fills the handler rows; ArenaSystem::load calls it.
void registerArenaHandlers();

}  // namespace ArenaHandlers
