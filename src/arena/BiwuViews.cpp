/*
 * Builds the link description and the portrait's frame name as plain values, leaving it to the
 * caller to put them on screen.
 */
#include "arena/BiwuViews.h"

#include "frame/Config.h"
#include "frame/Config_LocaleText.h"

namespace BiwuViews {

toolkit::TextLink crossLink(const std::string& text, engine::Vec2 at) {
    toolkit::TextLink link;
    link.text = text;
    link.underline = {Config_LocaleText::lang("panel_guard_biwu_btn_name_11"), 2, 0, "", LINK_LINE_TAG};
    link.at = at;
    link.tag = LINK_TAG;
    return link;
}

std::string personFrame(int head) {
    // Head 1203 gives "#person-12-3" plus the image suffix. The tens digit is dropped, so 1213
    // names the same frame.
    return "#person-" + std::to_string(head / 100) + "-" + std::to_string(head % 10) + std::string(Config::RES_FORMAT);
}

}  // namespace BiwuViews
