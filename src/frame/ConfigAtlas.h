#pragma once
// Atlas names of the client and the common atlases loaded at game entry. An atlas is a base path:
// its frame list is base + ".plist", its texture base + RES_FORMAT. Real art drops in under these
// names without code changes; until it does, every frame they would hold draws as a placeholder.

#include "frame/Config.h"

#include <string>
#include <string_view>
#include <vector>

namespace Config {

namespace detail {
inline std::string join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}
}  // namespace detail

// A screen's own atlas is named after its layout.
inline std::string atlasOfLayout(std::string_view layout) {
    return detail::join(detail::join(UI_PATH, layout), detail::join("/", layout));
}
inline std::string atlasUiCommon() { return detail::join(UI_COMMON_PATH, "ui_common"); }
inline std::string atlasUiFrames() { return detail::join(UI_PATH, "ui_frames/ui_frames"); }
inline std::string atlasUiFullFrame() { return detail::join(UI_PATH, "ui_full_frame/ui_full_frame"); }
inline std::string atlasHeadImg() { return detail::join(RES_HEAD_PATH, "headImg"); }
inline std::string atlasIcon() { return detail::join(RES_ICON_PATH, "icon"); }
inline std::string atlasLocalization() { return detail::join(LOCALLIZE_PATH, "localization"); }
inline std::string atlasTutorial() { return detail::join(RES_TUTORIAL_PATH, "tutorial"); }

// Glyph and icon atlases of the sprite helpers, by name; each lies in its own folder.
inline constexpr std::string_view ATLAS_DAMAGE_NUMBER = "battle_damage_number";
inline constexpr std::string_view ATLAS_DAMAGE_CRI_NUMBER = "battle_damage_cri_number";
inline constexpr std::string_view ATLAS_BATTLE_QUALITY = "battle_quality";
inline constexpr std::string_view ATLAS_SHIP_TYPE = "shipType";
inline constexpr std::string_view ATLAS_SKILL_NAME = "skill_name";

// Loaded at game entry, in this order, and kept for the whole run.
inline std::vector<std::string> commonAtlases() {
    return {atlasHeadImg(),  atlasIcon(),     atlasLocalization(), atlasTutorial(),
            atlasUiCommon(), atlasUiFrames(), atlasUiFullFrame()};
}

}  // namespace Config
