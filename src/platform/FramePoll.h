#pragma once
// The host services' share of a frame: the director calls pollFrame() once at the start of every
// frame and endFrame() once at its end, on the client thread. Neither blocks.

namespace platform {

// Drives pending HTTP transfers (completions and progress run here) and delivers the host-shell
// callbacks queued since the last frame.
void pollFrame();

// Drives the HTTP transfers again, so that what the frame sent is on its way (and a reply that
// is already back is handled) before the frame waits for the next, then hands the frame's log
// lines to stderr.
void endFrame();

// Waits for the time of the next frame, `seconds`; a transfer that ends meanwhile cuts the wait
// short, so that the frame that handles and shows its result starts at once, not up to a frame
// interval later.
void waitForFrame(double seconds);

}  // namespace platform
