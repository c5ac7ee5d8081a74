#pragma once
// The host services' share of a frame: the director calls pollFrame() once at the start of every
// frame, on the client thread. It never blocks.

namespace platform {

// Drives pending HTTP transfers (completions and progress run here) and delivers the host-shell
// callbacks queued since the last frame.
void pollFrame();

}  // namespace platform
