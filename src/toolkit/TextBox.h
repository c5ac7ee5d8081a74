#pragma once
// Text that players and the server write (a name, a guild's declaration or notice, a chat line, a
// mail) is drawn only inside the box its layout gives it: a long or many-line text is cut at the
// box's edges instead of painting over the rows beside it, and text taller than its box starts at
// its top, so its first lines show.

#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "frame/ColorLabel.h"

#include <memory>
#include <string>
#include <string_view>

namespace TextBox {

// Keeps the label's text within its box: the label stands in a clip of its box (made at the
// first call), and text taller than the box starts at its top; text that fits keeps the vertical
// alignment the label had at that first call. A word the box cannot hold on a line (a name of
// sixteen wide letters) is never broken between its letters: a box of one line draws it smaller,
// no smaller than a readable size, and cuts what still does not fit with an ellipsis, as a taller
// box cuts such a word. Called after the label's text or place changed.
void keep(engine::Label* label);
// Sets the label's text and keeps it in its box; nothing when the node is no label.
void set(engine::Node* label, const std::string& text);
// The same for the widget of that name under root (toolkit::findWidget).
void set(engine::Node* root, std::string_view name, const std::string& text);

// Puts a block of coloured text, whose layer stands by its top-left corner at `at`, into the
// holder within a clip of the box `width` by `height` hanging from that corner. The clip is as
// wide as the block's widest line: the wrapper lets a line end with the letter that carried it
// past the width, and no letter it put on a line is cut. Returns the clip (null without a holder).
std::shared_ptr<engine::Node> addClipped(engine::Node* holder, const ColorLabel& block, engine::Vec2 at, float width,
                                         float height);

// The name of the clips that hold such text.
inline constexpr const char* kClipName = "textBox";

}  // namespace TextBox
