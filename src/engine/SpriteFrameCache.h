#pragma once
// One frame namespace for all atlases. Atlases are XML property-list frame lists (formats 0 to 3)
// plus their texture.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

struct SpriteFrame {
    std::string name;
    TexturePtr texture;
    Rect rect;  // rect in texture pixels
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    bool placeholder = false;
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Texture path defaults to the list's metadata textureFileName next to the list, else the
    // list's own name with ".png". False when the list cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath = "");
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isAtlasLoaded(const std::string& plist) const;
    // Names of the frames the list added (its aliases included), in file order; empty when it
    // is not loaded.
    std::vector<std::string> frameNames(const std::string& plist) const;
    // Frame names are given without the "#" of a frame reference.
    SpriteFramePtr getSpriteFrame(const std::string& name) const;                    // null when missing
    SpriteFramePtr getOrPlaceholder(const std::string& name, Size size = {64, 64});  // never null
    void addSpriteFrame(SpriteFramePtr f);  // replaces a frame of the same name
    void removeAll();
    // True the first time in the run that a missing picture of this name is reported: missing art
    // is logged once per name, not at every draw.
    static bool firstReportOfMissing(const std::string& name);
    // Reports every name again from the next call on.
    static void forgetMissingReports();

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, SpriteFramePtr> m_frames;
    std::map<std::string, std::vector<SpriteFramePtr>> m_atlases;  // full list path -> frames it added
};

}  // namespace engine
