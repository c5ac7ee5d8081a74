#pragma once
// How a text link's underline reads to the player, from what the renderer drew for the two labels
// (TapCheck.h's drawn boxes, after a measuring walk): it stands `drop` below the text (the drop in
// the labels' parent's units), spans what the text spans, and is made of underscores only.
//
//   EXPECT_EQ(testsupport::underlineFaults(text, line, 2), "");

#include "engine/Node.h"

#include <string>

namespace testsupport {

// "" when the underline reads as the text's; otherwise what is wrong, one fault per line.
std::string underlineFaults(engine::Node* text, engine::Node* underline, float drop);

}  // namespace testsupport
