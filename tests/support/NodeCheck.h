#pragma once
// The node-tree check: what a player would find wrong on the open screen, read from the node tree
// headless, as the frame would be drawn. One line per fault, empty when the screen reads well:
//   - a visible label lies outside the screen (in part, or wholly where it is no scene's: a map
//     or battle field larger than the window has what lies wholly beyond it out of view),
//     outside the plate of the panel or alert it belongs to, or outside its list's clip: along the list's axis only where its row fits the list (a
//     row scrolling past the edge is cut with everything on it), across the axis always (text
//     that starts left of a vertical list's region, even wholly beside it);
//   - an opaque picture drawn after a label covers it (a popup, alert or later scene layer above
//     is no fault), and the HUD's pictures cover the scene's labels under them (a panel opened
//     over both is no fault);
//   - two labels of one panel, alert or HUD overlap, line by line (the lines of a block that run
//     into the block below; a label of underscores only is an underline);
//   - a button's caption reaches beyond the button;
//   - the box a player's or the server's text is kept in (toolkit/TextBox.h) cuts a letter of a
//     line it shows (the lines below its height may go);
//   - a list or slider at rest shows an empty strip at an end while rows it holds are not drawn
//     (toolkit/List.h), or while its content runs past its other end; a list shorter than its
//     region with all its rows drawn is no fault.
// Label extents are those of the text itself (its measured lines), not of its box, and of that
// what its clips let through. A list's rows are measured by the slots it lays them out in, a
// slider's sheet by what it draws.
//
//   EXPECT_EQ(testsupport::screenFaults(), "") << "on " << topLayout();

#include "engine/Node.h"

#include <string>
#include <vector>

namespace testsupport {

// The faults of the tree under root (the running scene when null), one per entry. `popups`
// names parts of a screen that open over the rest of it (a drop-down): what they cover is no fault.
std::vector<std::string> checkNodeTree(engine::Node* root = nullptr, const std::vector<engine::Node*>& popups = {});
// The same joined one per line; "" when there is none.
std::string screenFaults(engine::Node* root = nullptr, const std::vector<engine::Node*>& popups = {});

}  // namespace testsupport
