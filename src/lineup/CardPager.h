#pragma once
// The card pager of the "panel_marine" layout ("middle"): one card a page, card n a
// page below card n - 1 and the first at y 0, so that the pager's y is a multiple of the page at
// rest; a vertical drag turns to the neighbouring card. The line-up screen and the separate view of
// another player's fleet page alike; what a tap, a page turn and a finger on the pager do is theirs.

#include "engine/Node.h"

#include <cstddef>
#include <functional>

namespace CardPager {

inline constexpr float PAGE = 640;
inline constexpr engine::Size CARD_SIZE{686, 296};  // a card's background in the screens' card layout
// A release farther than this from the card the touch began on asks for a page turn.
inline constexpr float TURN_DISTANCE = 100;

// Empties the pager and makes it as big as one card, centred on the first, so that what measures
// or points at it (the tutorial's hole) finds a card and not the column of all of them.
void clear(engine::Node& pager);
// Card `index` (0-based), of the screen's card layout, added at its page.
engine::Node* addCard(engine::Node& pager, const char* layout, std::size_t index);

// What a screen's pager does beyond following the finger; every hook but held and released is
// required.
struct Hooks {
    std::function<bool()> live;            // the screen is still the one open: else no touch is taken
    std::function<bool()> paging;          // a page turns: no touch begins
    std::function<std::size_t()> cards;    // how many cards the release is kept between
    std::function<void()> held, released;  // a finger comes onto the pager; it leaves (first of all)
    // A touch that was no drag, at its last point; a cancelled touch taps nothing.
    std::function<void(float x, float y)> tap;
    // A release too far from the card it began on: a turn towards the previous (-1) or next (+1)
    // card, from the card at y `aligned`, the pager kept at `at`; false when none is made.
    std::function<bool(int direction, float aligned, engine::Vec2 at)> turn;
    // Where the pager eases back to when no page turns.
    std::function<void(engine::Vec2 rest)> rested;
    // A touch that was no drag puts the pager back on its card at once and ends there; without, it
    // ends as a drag does and may turn the page when it crept far enough.
    bool stillTouchSnaps = false;
};

// Puts the pager on its first card and lets one touch at a time drag it.
void start(engine::Node& pager, Hooks hooks);

}  // namespace CardPager
