#pragma once
// The text check: what a reader would find wrong with the texts of the open screen, read from the
// node tree headless, as the frame would be drawn. One line per fault, empty when every text reads:
//   - a character of a visible label is drawn with a font that has no glyph for it (it would show
//     as an empty box), or the text holds a broken UTF-8 sequence;
//   - a line ends inside a Latin word: a label's wrapping split a word between two of its lines,
//     or a coloured text block carried the rest of a word to its next line.
//
//   for (const std::string& f : testsupport::textFaults()) ADD_FAILURE() << f;

#include "engine/Node.h"

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The faults of the tree under root (the running scene when null), one per entry.
std::vector<std::string> textFaults(engine::Node* root = nullptr);

// What a node shows as text: its own label, or the visible labels under it (the runs of a text
// block) joined in child order; empty for a hidden label or none.
std::string shownText(engine::Node* node);

// The coloured text block a holder shows as its one child: the block's box and where it stands
// in the holder (its top-left corner), and the type size of its first run. Nothing when the
// holder holds no single block with a run.
struct TextBlock {
    engine::Size size;
    engine::Vec2 position;
    float fontSize = 0;
};
std::optional<TextBlock> textBlockIn(engine::Node* holder);

}  // namespace testsupport
