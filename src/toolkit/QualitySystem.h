#pragma once
// Quality grades 1 to 6 of ships, captains, parts, medals, blueprints and items: their letter,
// their text colour and their frame images. A table without state; the frame atlases stay loaded
// once a frame function has loaded them.

#include "engine/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace QualitySystem {

inline constexpr int QUALITY_D = 1;
inline constexpr int QUALITY_C = 2;
inline constexpr int QUALITY_B = 3;
inline constexpr int QUALITY_A = 4;
inline constexpr int QUALITY_S = 5;
inline constexpr int QUALITY_SS = 6;

// The colour (r, g, b) of a grade; nothing outside 1 to 6. A fractional grade is cut to its whole
// part; a grade given as numeric text is read as a number first.
std::optional<engine::Color3B> getColorByQuality(double q);
std::optional<engine::Color3B> getColorByQuality(std::string_view q);
inline std::optional<engine::Color3B> getColorByQuality(const char* q) { return getColorByQuality(std::string_view(q)); }
inline std::optional<engine::Color3B> getColorByQuality(const std::string& q) { return getColorByQuality(std::string_view(q)); }

// The letter of a grade ("D" to "SS"); nothing outside 1 to 6.
std::optional<std::string> getStrByQuality(double q);
std::optional<std::string> getStrByQuality(std::string_view q);

// New sprites of the frame of grade q: large and small ship card backs, large and small item icon
// backs. A frame the atlas lacks gives the image loader's placeholder.
std::shared_ptr<engine::Sprite> getShipBigBack(int q);
std::shared_ptr<engine::Sprite> getShipSmallBack(int q);
std::shared_ptr<engine::Sprite> getItemBigBack(int q);
// Grade 1 when q is missing or not above 0.
std::shared_ptr<engine::Sprite> getItemSmallBack(std::optional<int> q = std::nullopt);

}  // namespace QualitySystem
