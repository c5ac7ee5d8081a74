#pragma once
// A text link: a label that acts when a touch that began on it ends on it (not when it is
// cancelled, nor when it ends elsewhere), and under it a second label, its underline, that takes
// no touch. The underline stands `drop` below the text, with the text's anchor and colour, and is
// drawn as wide as the text: its characters (underscores) are stretched or squeezed to the text's
// width, whatever their number or the language.

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <string>

namespace engine {
class Label;
}

namespace toolkit {

inline constexpr engine::Color3B kLinkBlue{53, 176, 254};

struct Underline {
    std::string text;    // its characters: underscores
    float drop = 2;      // how far it stands below the text
    float fontSize = 0;  // 0: the text's size
    std::string name;    // "" for none
    int tag = -1;        // -1 for none
};

struct TextLink {
    std::string text;
    Underline underline;
    engine::Vec2 at;                   // where the text's anchor point stands in the parent
    engine::Vec2 anchor{0.5f, 0.5f};   // of both labels
    float fontSize = 24;
    engine::Color3B colour = kLinkBlue;
    std::string name;  // of the text; "" for none
    int tag = -1;      // of the text; -1 for none
    int z = 0;         // of both labels (and the touch area)
    // Named, a transparent area over both labels takes the touch in place of the text.
    std::string touchArea;
};

struct PlacedLink {
    engine::Label* text = nullptr;
    engine::Label* underline = nullptr;
    engine::Node* touched = nullptr;  // the node that takes the touch: the text or the area
};

// Adds the link to the parent; nodes of the parent that carry one of its names or tags are
// removed first, so a link placed again replaces the earlier one. Nothing without a parent.
PlacedLink addTextLink(engine::Node* parent, const TextLink& link, std::function<void()> onTap);

// Makes a label the layout already holds a link: only the text it draws takes the touch, not the
// empty rest of its box (a word at one end of a wide box). Nothing without a label.
void linkLabel(engine::Label* label, std::function<void()> onTap);

// Adds the underline of a label that the parent already holds (a link made otherwise).
engine::Label* addUnderline(engine::Node* parent, engine::Label& text, const Underline& underline, int z = 0);

}  // namespace toolkit
