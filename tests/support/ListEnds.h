#pragma once
// A player's finger on the lists of the open screen: the scrolling nodes (a list's strip of rows,
// a slider's sheet or map) a touch can reach, each dragged to its far end and back to its start
// through the touch dispatcher, at points that went through the window's pixel grid as a mouse's
// do, a frame between moves, until it comes to rest where a further drag no longer moves it.
//
//   for (const testsupport::Scroller& s : testsupport::reachableScrollers())
//       if (testsupport::dragToEnd(s, true, [&] { play(1); }) > 0) ... check the screen ...

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct Scroller {
    std::weak_ptr<engine::Node> node;  // the node that scrolls what it holds
    engine::DragAxis axis = engine::DragAxis::None;
    engine::Rect region;               // where it shows its content, within the window and its clips
    std::string name;                  // names from its screen down, for messages
};

// The visible scrolling nodes of the running scene that a touch begun in their region reaches
// (nothing swallowing drawn in front of them there), front-most screen first; each scroller's
// region lies at least partly on the window.
std::vector<Scroller> reachableScrollers();

// What a finger finds dragging a scroller to one of its ends.
struct DragEnd {
    int drags = 0;         // the drags that moved it; 0 when the first did not (short, or already there)
    std::string fault;     // "" when it came to rest at the end; else what the player finds instead
};

// Drags the scroller's content towards its far end (`forward`: later rows, the right or the
// bottom of a sheet) or back to its start, a drag at a time, `frame` running one frame between
// moves and while it settles, until a drag no longer moves it. It fails when it is still moving
// after `maxDrags`, when what it holds leaves its region (it shows nothing), or when no point of
// its region takes the touch.
DragEnd dragToEnd(const Scroller& s, bool forward, const std::function<void()>& frame, int maxDrags = 80);

}  // namespace testsupport
