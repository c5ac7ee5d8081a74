#pragma once
// Scripted taps of the desktop program (--tap): each names a widget by its path of node names,
// and is made once that widget shows, in the order given. A CI run or a script gets past the
// screens that wait for a player (the notice) this way, in the window and headless alike.

#include <string>
#include <vector>

namespace apptaps {

// The taps still to make, first to last.
void set(std::vector<std::string> paths);
// Once a frame: taps the next widget when it has been shown for a few frames.
void step();
// Whether the last frame drew the widget at the path (itself or what lies in it); for
// --until-drawn, which times how long a screen takes to come.
bool drawn(const std::string& path);

}  // namespace apptaps
