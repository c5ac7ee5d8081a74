#pragma once
// The client's configuration: the constants every screen reads and the resource locations,
// relative to the resource search paths (writable "res/" first, then the installed "res/").
// The screen globals that the screen rule sets are in frame/ScreenRule.h.

#include <string_view>

namespace Config {

// --- configuration constants --------------------------------------------------------------------
// Log verbosity: above 1, JSON encode and decode failures are logged with their error text.
inline constexpr int DEBUG = 2;
inline constexpr bool DEBUG_FPS = false;
inline constexpr bool DEBUG_MEM = false;
inline constexpr bool RELEASE = false;

// Design size before the screen rule replaces it.
inline constexpr float CONFIG_SCREEN_WIDTH_DEFAULT = 960;
inline constexpr float CONFIG_SCREEN_HEIGHT_DEFAULT = 640;
// Size of the art: battle backgrounds are scaled to it; on 4:3 screens the usable top and bottom
// are taken at half its height.
inline constexpr float CONFIG_RES_WIDTH = 1140;
inline constexpr float CONFIG_RES_HEIGHT = 640;

inline constexpr double FRAME_24 = 0.4;
inline constexpr double FRAME_30 = 0.5;
// Base of the battle replay speeds (24/24, 24/50, 24/80 for x1, x2, x3).
inline constexpr int FRAME_NUM_24 = 24;
inline constexpr int FRAME_NUM_30 = 30;
inline constexpr int FRAME_MAX = 50;
inline constexpr int FRAME_MAX1 = 80;

inline constexpr std::string_view RESOURCE_NORMAL = "normal";
inline constexpr std::string_view RESOURCE_HD = "hd";

// Panel levels: a level-3 panel leaves the panel below it and its backdrop visible; any other
// level hides it.
inline constexpr int PANELTYPE_LVL_2 = 2;
inline constexpr int PANELTYPE_LVL_3 = 3;

// Page name prefixes on the game's web service: prefix, channel id, ".html".
inline constexpr std::string_view NOTICE_ADDRESS = "notice_";
inline constexpr std::string_view HELP_ADDRESS = "help_";

// --- resource locations -------------------------------------------------------------------------
// Root under which the static data files lie, in "config/".
inline constexpr std::string_view RES_ROOT = "normal/";
// Resource folder that the scene manager adds to the search paths.
inline constexpr std::string_view RES_PATH = "normal/";
// Per-screen atlas folders: a screen's atlas is UI_PATH + name + "/" + name.
inline constexpr std::string_view UI_PATH = "normal/ui/";
inline constexpr std::string_view UI_COMMON_PATH = "normal/ui/ui_common/";
// Prefix under which a layout is loaded by name.
inline constexpr std::string_view LAYOUT_PATH = "normal/layout/";
// Extension of images and atlas images, appended after the name.
inline constexpr std::string_view RES_FORMAT = ".png";
// Font of every text label; empty stands for the engine's installed UI font.
inline constexpr std::string_view RES_FONT_UI_PATH = "";
inline constexpr std::string_view RES_ICON_PATH = "normal/icon/";
inline constexpr std::string_view RES_BASE_PATH = "normal/base/";
inline constexpr std::string_view RES_BATTLE_EFFECT_PATH = "normal/battle/effect/";
inline constexpr std::string_view RES_BATTLE_SKILL_PATH = "normal/battle/skill/";
inline constexpr std::string_view RES_BATTLE_MAP_PATH = "normal/battle/map/";
inline constexpr std::string_view RES_BATTLE_WORLD_PATH = "normal/world/";
inline constexpr std::string_view RES_BATTLE_WORLD_STAGE_PATH = "normal/world/stage/";
inline constexpr std::string_view RES_SHIP_PATH = "normal/ship/";
inline constexpr std::string_view RES_TUTORIAL_PATH = "normal/tutorial/";
// Folder of the locale files and the localized images.
inline constexpr std::string_view LOCALLIZE_PATH = "normal/localize/";
inline constexpr std::string_view RES_CAMPBATTLE_PATH = "normal/campbattle/";
inline constexpr std::string_view RES_ZHAOCAIMAO_PATH = "normal/zhaocaimao/";
inline constexpr std::string_view RES_HEAD_PATH = "normal/head/";
inline constexpr std::string_view RES_AUDIO_PATH = "normal/audio/";
inline constexpr std::string_view RES_LOADING_PATH = "normal/loading/";
inline constexpr std::string_view RES_LOGIN_PATH = "normal/login/";
inline constexpr std::string_view RES_PARTICLE_PATH = "normal/particle/";
// Folder of the two prologue-battle tables.
inline constexpr std::string_view CONFIG_PATH = "normal/config/";
// Read only by a helper that no flow calls.
inline constexpr std::string_view path_res = "normal/";
inline constexpr std::string_view initXML = "normal/config/init.xml";

}  // namespace Config
