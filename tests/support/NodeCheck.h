#pragma once
// The node-tree check: what a player would find wrong on the open screen, read from the node tree
// headless, as the frame would be drawn. One line per fault, empty when the screen reads well:
//   - a visible label lies outside the screen, outside its list's clip, or outside the plate of
//     the panel or alert it belongs to;
//   - an opaque picture drawn after a label covers it (a popup, alert or later scene layer above
//     is no fault);
//   - two labels of one panel, alert or HUD overlap (a label of underscores only is an underline);
//   - a button's caption reaches beyond the button;
//   - the box a player's or the server's text is kept in (toolkit/TextBox.h) cuts a letter of a
//     line it shows (the lines below its height may go).
// Label extents are those of the text itself (its measured lines), not of its box, and of that
// what its clips let through.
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
