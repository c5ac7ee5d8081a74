#pragma once
// How a picture without art is drawn. The look is chosen from the picture's name and size, so a
// screen without art still reads as an interface: panels and frames are dark plates, buttons are
// rounded buttons in the colour their name says, small pictures are tiles with initials,
// screen-sized pictures are a quiet gradient and a translucent veil (a panel's dim layer) is black;
// a picture that stands for a number, a sign, a star or a word (a digit frame and its minus, a VIP
// level's badge or mark, the VS between two fleets, a star or its empty place, the fleet-power mark,
// the replay mark, a tick, an arrow, a picture the game's tables name the text of) is that number,
// sign, star or word alone, an arrow on a button too; a picture of a thing the player knows by a
// word (gold, diamonds, oil, a chest of each kind, the guide) is a tile with that one word in one
// colour, whatever the screen calls the picture; a check box is a box, ticked or empty; a button
// whose picture says what it does (ends the fight, skips, switches on) reads that word; and a
// red-dot badge (the mark that something waits for the player) is a red dot. Other than those
// numbers, digits in the name do not count, so every frame of an animation ("wave_01.png",
// "wave_02.png", ...) keeps one look and nothing flashes.

#include "engine/Geometry.h"

#include <string>
#include <string_view>

namespace engine {

enum class PlaceholderLook { Plate, Button, Icon, Background, Symbol, Dot };

struct PlaceholderStyle {
    PlaceholderLook look = PlaceholderLook::Plate;
    Color3B fill;         // the body (the top of a background's gradient)
    Color3B fillBottom;   // a background's gradient ends here; the body's colour otherwise
    Color3B border;       // thin edge of plates, buttons and tiles
    Color3B ink;          // text drawn on it (a symbol's colour)
    float radius = 0;     // of the rounded corners
    std::string caption;  // small text to draw when nothing lies on it ("" for none); a symbol's text
    bool reads = false;   // the caption is what the picture says to the player, not its name
    bool shape = false;   // a symbol that is the picture itself (a star), not a text: a text over it hides nothing
};

// `pressable`: the picture is a button's or a check box's, whatever its name says. `reading`: what
// the widget says the picture reads, where one picture serves widgets of different meanings (the
// plain arrow of a page, a menu and a rank's rise); empty for what its name reads.
PlaceholderStyle placeholderStyle(const std::string& name, Size size, bool pressable = false,
                                  const std::string& reading = {});

// The body colour of a placeholder of that name (the same for every frame of an animation).
Color3B placeholderColor(const std::string& name);

// The readings a widget gives its picture (Sprite::setReading) where the picture is an arrow.
inline constexpr std::string_view kArrowUp = "\xE2\x86\x91";  // U+2191

// Pictures of a text the game's data gives (a military rank's name, drawn as a picture): a picture
// of that file name, its folder and extension aside, reads `text` while it has no art. An empty
// text forgets the picture.
void setPictureReading(const std::string& name, const std::string& text);

}  // namespace engine
