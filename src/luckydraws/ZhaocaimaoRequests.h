#pragma once
// Request builders of the lucky cat.

namespace SocketSender {

// DceLuckyCatDataRequest, no fields; then the busy overlay with its spinner, time-out mode 1.
void DceLuckyCatDataRequest();
// DceLuckyCatRequest, no fields: one draw at the current price. No overlay: the controller shows it.
void DceLuckyCatRequest();

}  // namespace SocketSender
