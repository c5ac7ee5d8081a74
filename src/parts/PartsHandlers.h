#pragma once
// The handlers of the part messages from the game server.

namespace PartsHandlers {
void registerPartsHandlers();
}
