#pragma once
// The busy overlay: keeps the player from acting while the client waits for the game server.
// One overlay at a time in the `loading` layer, swallowing every touch: dimmed with a turning
// spinner (Show) or invisible (NoImg_Show).
//
// A caller arms a time-out mode first; each second one tick counts it, and at the mode's limit
// the overlay goes and the player is told:
//   1     10 ticks, LoadingFrame_Hide, toast "loading_frame_error_1"
//   2      3 ticks, LoadingFrame_Hide, nothing shown
//   3     10 ticks, LoadingFrame_NoImg_Hide, toast "loading_frame_error_1"
//   true  10 ticks, LoadingFrame_Hide, alert "panel_chooseperson_txt_error" (cancel only)
//   other  no time-out
// The main loop's one-second tick calls LoadingFrame_Schedule; before the main loop runs
// (start-up, login) an armed mode does not count down, so an overlay shown there stays until its
// hide.

#include "engine/Node.h"

namespace LoadingFrame {

enum class Mode { None, One, Two, Three, True };

// No overlay, no mode, count 0; fills the tick row "LoadingFrame_Schedule" and the busy-overlay
// entries of the game connection.
void load();

// The shown overlay (also while it is being hidden), or null.
engine::Node* overlay();
Mode mode();
int count();
// Ticks after which a mode expires; 0 for none.
int limit(Mode m);

inline constexpr double HIDE_DELAY = 0.3;

}  // namespace LoadingFrame

void LoadingFrame_Show();
void LoadingFrame_NoImg_Show();
void LoadingFrame_Hide();
void LoadingFrame_NoImg_Hide();
// 1, 2 or 3; any other number means no time-out.
void LoadingFrame_SetCallback_falg(int mode);
// true: the new-role time-out; false means no time-out.
void LoadingFrame_SetCallback_falg(bool mode);
void LoadingFrame_Schedule();
