#pragma once
// Request builders of the slot machine. Neither shows the busy overlay: the controller does.

namespace SocketSender {

// DceOnearmedBanditDataRequest, no fields: the slot machine's state and ranking.
void DceOnearmedBanditDataRequest();
// DceOnearmedBanditRequest: type = the spin kind (0 red, 1 blue).
void DceOnearmedBanditRequest(int type);

}  // namespace SocketSender
