#include "platform/FramePoll.h"

#include "platform/HostBridge.h"
#include "platform/Http.h"

namespace platform {

void pollFrame() {
    Http::poll();
    HostBridge::deliverQueued();
}

}  // namespace platform
