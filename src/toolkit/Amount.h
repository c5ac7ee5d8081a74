#pragma once
// An amount the server sends (gold, diamonds, oil, power, merit, a score, a rank) is right as it
// stands, however many digits it has: it stands on one line inside the box its layout gives it,
// drawn smaller where it is wider than the box, down to the readable size, and is never wrapped
// between its digits out of the box over what lies below.

#include "engine/Label.h"

#include <string>

namespace Amount {

// From now on the label keeps whatever text it is given so, within `width` (0: its box's width).
// Nothing for a node that is no label, or a label with neither.
void fit(engine::Node* label, float width = 0);
// Sets the label's text and keeps it so.
void set(engine::Node* label, const std::string& text);
// Digits of a bitmap font (or the text that stands for them while the font is missing), drawn at
// `scale`, or smaller where they would be wider than `width`, down to the readable size.
void fit(engine::BitmapLabel* digits, float width, float scale = 1);

}  // namespace Amount
