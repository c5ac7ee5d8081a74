#pragma once
// Where the player clicks, and whether the click lands there.
//
// A widget is clicked at the centre of what the renderer drew for it in the last walk over the
// scene (Director::drawnRect): its own picture, or, for a widget that draws nothing itself (a
// group, a building's view), the box of what its visible descendants drew. The point goes through
// the window's pixel grid and back (Director::designToScreen, screenToDesign), as a mouse click's.
// A node's anchor or box is where the code thinks the widget is, not where the player clicks.
//
// The checks of an open screen, for the screen walk:
//   tapAreaFaults():  every tappable widget takes a click on any part of what is drawn for it,
//                     and nothing that draws nothing there takes it first;
//   closeTopPanel():  the top panel's close button, clicked where it is drawn, closes the panel.

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// What the last walk drew for the widget (see above); nothing when it drew nothing of it.
std::optional<engine::Rect> drawnBox(engine::Node* widget);
// The design point of a mouse click at the centre of that box; nothing when nothing was drawn.
std::optional<engine::Vec2> clickPoint(engine::Node* widget);
// A touch that begins and ends at the widget's click point, after a measuring walk (a headless
// test taps between frames). A hidden widget is a failed test; one shown but not drawn at this
// moment (growing in, scrolled out) is touched at the centre of its own box.
void tapDrawn(engine::Node* widget);

// Taps the widget where it is drawn, lets `settle` run frames, and tells whether the tap moved it:
// "" when it stands where it stood, else where it went (for content that has no tap action).
std::string tapMoves(engine::Node* widget, const std::function<void()>& settle);

// The tappable widgets of the running scene whose click lands elsewhere, one line each.
std::vector<std::string> tapAreaFaults();
// "" when the screen's widgets all take their clicks; the faults one per line otherwise.
std::string tapFaults();

// The close button of the top panel (a button with a close picture), or null.
engine::Node* closeButtonOfTopPanel();
// Clicks it where it is drawn, lets `settle` run frames, and tells what went wrong: "" when the
// panel closed, or when the top panel has no close button.
std::string closeTopPanel(const std::function<void()>& settle);

}  // namespace testsupport
