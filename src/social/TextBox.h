#pragma once
// Text that players and the server write is drawn only inside the box its layout gives it: a
// long line, a long name or a long mail body is cut at the box's edges instead of painting over
// the lines and mails beside it.

#include "engine/ClippingNode.h"
#include "engine/Label.h"

#include <memory>

namespace TextBox {

// Keeps the label's text within its box: the label stands in a clip of its box (made at the
// first call), and text taller than the box starts at its top, so the first lines show. Called
// after the label's text or place changed.
void keep(engine::Label* label);

// Puts a block of coloured text (ColorLabel::layer, which stands by its top-left corner at `at`)
// into the holder within a clip of the box `width` by `height` hanging from that corner.
void addClipped(engine::Node* holder, const std::shared_ptr<engine::Node>& block, engine::Vec2 at, float width,
                float height);

}  // namespace TextBox
