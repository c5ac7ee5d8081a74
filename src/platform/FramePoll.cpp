/*
 * Polls HTTP first, so a shell callback queued by a transfer's completion is still delivered that
 * frame.
 */
#include "platform/FramePoll.h"

#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/Log.h"

namespace platform {

void pollFrame() {
    Http::poll();
    HostBridge::deliverQueued();
}

void waitForFrame(double seconds) { Http::waitForEnd(seconds); }

void endFrame() {
    Http::poll();
    Log::flush();
}

}  // namespace platform
