/*
 * Keeps one Texture per resolved path, so nodes naming the same file share it. addImage resolves
 * the path, returns a cached entry if there is one, and otherwise decodes the file just to learn
 * its size. A failed load gives a placeholder that stays out of the map. The lookups and removals
 * resolve their paths the same way, so they reach the same entries.
 */
#include "engine/TextureCache.h"

#include "engine/SdlLibraries.h"
#include "platform/Log.h"

#include <unistd.h>

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::fullPath(const std::string& path) const {
    if (!m_resolver || path.empty()) return path;
    std::string full = m_resolver(path);
    // A resolver that finds nothing returns an empty text; the path is then used as given, which
    // also gives the log a name to show.
    return full.empty() ? path : full;
}

TexturePtr TextureCache::addImage(const std::string& path) {
    const std::string key = fullPath(path);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;

    // Image decoders need no window; they are opened with the first picture there is.
    const bool there = !key.empty() && ::access(key.c_str(), R_OK) == 0;
    // A missing file never causes the decoder library to be opened.
    const SdlLibraries::Image* img = there ? SdlLibraries::image() : nullptr;
    SDL_Surface* surface = img ? img->Load(key.c_str()) : nullptr;
    if (!surface) {
        // Not cached, so the file is tried again once it exists (e.g. after a resource update).
        if (m_reportedMissing.insert(key).second)
            platform::Log::writef("TextureCache: cannot load image '{}': {}", key,
                                  key.empty() ? "empty path"
                                  : !there    ? "no such file"
                                  : img       ? SDL_GetError()
                                              : "no image decoders");
        return placeholder(key, {64, 64});
    }
    auto tex = std::make_shared<Texture>();
    tex->key = key;
    tex->size = {static_cast<float>(surface->w), static_cast<float>(surface->h)};
    // The decoded pixels are dropped here; the Texture carries only the key and size.
    SDL_FreeSurface(surface);
    // If the file is evicted and later fails to load, that is logged anew.
    m_reportedMissing.erase(key);
    m_textures.emplace(key, tex);
    return tex;
}

TexturePtr TextureCache::get(const std::string& path) const {
    auto it = m_textures.find(fullPath(path));
    return it == m_textures.end() ? nullptr : it->second;
}

bool TextureCache::isLoaded(const std::string& path) const { return m_textures.count(fullPath(path)) > 0; }

// Nodes may still hold the old texture; the next addImage makes a second, separate one under the
// same key.
void TextureCache::removeTexture(const std::string& path) { m_textures.erase(fullPath(path)); }

void TextureCache::removeUnused() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of one means the map is the only owner.
        if (it->second.use_count() == 1)
            it = m_textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAll() {
    m_textures.clear();
    m_reportedMissing.clear();
}

// Textures already cached keep the keys the previous resolver gave them.
void TextureCache::setPathResolver(std::function<std::string(const std::string&)> r) { m_resolver = std::move(r); }

TexturePtr TextureCache::placeholder(const std::string& name, Size size) {
    auto tex = std::make_shared<Texture>();
    tex->key = name;
    tex->size = size;
    tex->placeholder = true;
    return tex;
}

}  // namespace engine
