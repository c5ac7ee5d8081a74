#pragma once
// What the duel's screens draw alike: the text link between the exchange and the reward preview,
// and the player's large portrait.

#include "toolkit/TextLink.h"

#include <string>

namespace BiwuViews {

inline constexpr int LINK_TAG = 110;
inline constexpr int LINK_LINE_TAG = 111;

// The link between the exchange and the preview (toolkit::addTextLink): the text at `at`,
// underlined 2 below by "panel_guard_biwu_btn_name_11", tagged LINK_TAG and LINK_LINE_TAG.
toolkit::TextLink crossLink(const std::string& text, engine::Vec2 at);

// The large portrait of a head id, "#person-" + head / 100 + "-" + head % 10.
std::string personFrame(int head);

}  // namespace BiwuViews
