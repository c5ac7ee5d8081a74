/*
 * Maps a grade number to its letter, colour and frame sprite. Numbers and numeric text are first
 * brought to a whole number, and gradeOf turns that into a table row or null, which the letter and
 * colour functions return as an empty optional. The sprite functions skip the table and build an
 * image name from the grade.
 */
#include "toolkit/QualitySystem.h"

#include "engine/Sprite.h"
#include "frame/Config.h"
#include "frame/Convert.h"
#include "frame/FileManager.h"

#include <array>
#include <cmath>

namespace QualitySystem {

namespace {

struct Grade {
    const char* letter;
    engine::Color3B color;
};

// Row order is the grade order: grade q sits at index q - 1.
constexpr std::array<Grade, 6> kGrades = {{
    {"D", {246, 248, 230}},
    {"C", {92, 237, 47}},
    {"B", {53, 176, 254}},
    {"A", {142, 85, 255}},
    {"S", {255, 128, 51}},
    {"SS", {244, 43, 11}},
}};

// Empty or out-of-range input gives null; 1 gives row 0 and 6 gives row 5.
const Grade* gradeOf(std::optional<long long> q) {
    if (!q || *q < QUALITY_D || *q > QUALITY_SS) return nullptr;
    return &kGrades[static_cast<size_t>(*q - 1)];
}

// NaN and infinity are stopped before the conversion; 4.7 is cut to 4 and gives "A".
const Grade* gradeOf(double q) { return std::isfinite(q) ? gradeOf(Convert::asWhole(q)) : nullptr; }

std::shared_ptr<engine::Sprite> frameSprite(std::string_view atlas, std::string_view prefix, int q) {
    // The atlases are shared by every screen and are never put on a scene's release list.
    FileManager::loadAtlasBase(std::string(Config::UI_COMMON_PATH) + std::string(atlas));
    // For prefix itemBack_item_sml_ and q 3 the name is "#itemBack_item_sml_3" plus the image
    // suffix; q is not checked here.
    return FileManager::loadImg("#" + std::string(prefix) + std::to_string(q) + std::string(Config::RES_FORMAT))
        .sprite;
}

}  // namespace

std::optional<engine::Color3B> getColorByQuality(double q) {
    if (const Grade* g = gradeOf(q)) return g->color;
    return std::nullopt;
}

std::optional<engine::Color3B> getColorByQuality(std::string_view q) {
    if (const Grade* g = gradeOf(Convert::asWhole(q))) return g->color;
    return std::nullopt;
}

std::optional<std::string> getStrByQuality(double q) {
    if (const Grade* g = gradeOf(q)) return std::string(g->letter);
    return std::nullopt;
}

std::optional<std::string> getStrByQuality(std::string_view q) {
    if (const Grade* g = gradeOf(Convert::asWhole(q))) return std::string(g->letter);
    return std::nullopt;
}

std::shared_ptr<engine::Sprite> getShipBigBack(int q) { return frameSprite("itemBack", "itemBack_ship_big_", q); }
std::shared_ptr<engine::Sprite> getShipSmallBack(int q) { return frameSprite("itemBack", "itemBack_ship_sml_", q); }
std::shared_ptr<engine::Sprite> getItemBigBack(int q) { return frameSprite("itemBack1", "itemBack_item_big_", q); }

std::shared_ptr<engine::Sprite> getItemSmallBack(std::optional<int> q) {
    return frameSprite("itemBack", "itemBack_item_sml_", q && *q > 0 ? *q : 1);
}

}  // namespace QualitySystem
