#pragma once
// Sprites from image paths, pictures with atlases of their own, and the scene cache list: the
// atlases released together at the next scene clear.
//
// Image paths: "#name.png" is a frame of a loaded atlas; "folder/name.png" names the frame
// name.png (the folder names the atlas it comes from); with the own-atlas flag a path is a
// picture that may bring a one-frame atlas of its own next to its texture.

#include "engine/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace FileManager {

// A sprite and whether the image was found; when it was not, the sprite is the placeholder.
struct Image {
    std::shared_ptr<engine::Sprite> sprite;
    bool found = true;

    engine::Sprite* operator->() const { return sprite.get(); }
    engine::Sprite* get() const { return sprite.get(); }
    operator std::shared_ptr<engine::Sprite>() const { return sprite; }
    operator std::shared_ptr<engine::Node>() const { return sprite; }
};

// Empty scene cache list.
void load();

// A sprite for the image, placed at (x, y) only when both are given. A missing image logs
// "##########Error:File is not Found, url:" with its frame reference and gives the close-button
// placeholder with found false.
Image loadImg(const std::string& path, std::optional<float> x = std::nullopt, std::optional<float> y = std::nullopt,
              bool ownAtlas = false);

// A scene's background picture: without its art the placeholder covers the visible screen, so that
// it draws as a background and takes the touches the picture would.
void coverScreenWithoutArt(engine::Sprite& picture);

// Enters an atlas the caller has loaded into the scene cache list (keyed by its frame list).
void addCacheList(const std::string& plist, const std::string& texture);
// Loads the atlas and enters it into the scene cache list.
void addPlistImage(const std::string& plist, const std::string& texture);
// The same, giving a group to hold sprites of that atlas.
std::shared_ptr<engine::Node> addBatchNode(const std::string& plist, const std::string& texture);
// Releases every atlas of the scene cache list, logging "ClearCache:" and its key, and empties it.
void removeCacheList();
// True when the frame cache holds the frame of the reference ("#" + frame name).
bool checkCashImageIsExist(const std::string& frameRef);

// The scene cache list: key, frame list, texture.
struct CacheEntry {
    std::string key, plist, texture;
};
std::vector<CacheEntry> cacheList();

// Atlas files through the resource search paths. loadAtlas is false (and loads nothing) when
// either file is missing; loading a loaded atlas again changes nothing.
bool loadAtlas(const std::string& plist, const std::string& texture);
void releaseAtlas(const std::string& plist, const std::string& texture);
// Loads base + ".plist" with base + RES_FORMAT when both exist and the atlas is not loaded yet.
bool loadAtlasBase(const std::string& base);

}  // namespace FileManager
