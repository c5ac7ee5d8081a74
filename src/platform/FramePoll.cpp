#include "platform/FramePoll.h"

#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/Log.h"

namespace platform {

void pollFrame() {
    Http::poll();
    HostBridge::deliverQueued();
}

void endFrame() {
    Http::poll();
    Log::flush();
}

}  // namespace platform
