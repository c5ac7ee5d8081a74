#pragma once
// Texture cache keyed by resolved path. Reference counted through shared_ptr: a texture removed from
// the cache stays valid for the nodes still holding it.

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/Texture.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& instance();

    // Loads the image (size read with SDL2_image, no window needed) or gives a placeholder texture
    // (never null). A failure is logged once per path.
    TexturePtr addImage(const std::string& path);
    TexturePtr get(const std::string& path) const;  // null when not cached
    bool isLoaded(const std::string& path) const;
    void removeTexture(const std::string& path);
    void removeUnused();  // drops textures nobody else holds
    void removeAll();
    // Maps a relative path to a full one (resource search paths); null restores the identity.
    void setPathResolver(std::function<std::string(const std::string&)> r);
    // The full path a relative one maps to (the path itself without a resolver); the frame cache
    // and fonts use it too, so every resource file is found the same way.
    std::string fullPath(const std::string& path) const;

    static TexturePtr placeholder(const std::string& name, Size size);

private:
    TextureCache() = default;

    std::unordered_map<std::string, TexturePtr> m_textures;
    std::unordered_set<std::string> m_reportedMissing;
    std::function<std::string(const std::string&)> m_resolver;
};

}  // namespace engine
