#pragma once
// Request builders of the arena. None shows the busy overlay: the arena's screens open on the
// replies, and an exchange is answered by its toast.

namespace SocketSender {

void enterArena();                          // DceEnterArena
void ArenaExchange(int id, int count = 1);  // DceArenaExchange

}  // namespace SocketSender
