#pragma once
// Resource locations, relative to the resource search paths (writable "res/" first, then the
// installed "res/"). These belong with the configuration constants and move there with them.

#include <string_view>

namespace Config {

// Root under which the static data files lie, in "config/".
inline constexpr std::string_view RES_ROOT = "normal/";
// Folder of the locale files and the localized images.
inline constexpr std::string_view LOCALLIZE_PATH = "normal/localize/";
// Folder of the two prologue-battle tables.
inline constexpr std::string_view CONFIG_PATH = "normal/config/";

}  // namespace Config
