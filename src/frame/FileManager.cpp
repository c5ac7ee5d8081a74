#include "frame/FileManager.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "frame/ConfigAtlas.h"
#include "frame/SpriteHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <map>

namespace FileManager {

namespace {

struct Atlas {
    std::string plist, texture;
};

struct State {
    // loadImg keys an entry by the path cut at its first dot, addCacheList by the plist path.
    std::map<std::string, Atlas> sceneCache;  // key -> atlas released at the next scene clear
};

State& state() {
    static State s;
    return s;
}

// Shown for every image that cannot be found: the close button of the common atlas.
constexpr std::string_view kPlaceholderFrame = "Close-button_03.png";

// An empty full path means the file was not found; the path as given is then used, so the release
// calls still have a name to work with.
std::string resolve(const std::string& path) {
    std::string full = platform::FileSystem::fullPath(path);
    return full.empty() ? path : full;
}

Image notFound(const std::string& ref) {
    if (engine::SpriteFrameCache::firstReportOfMissing(ref))
        platform::Log::write("##########Error:File is not Found, url:" + ref);
    auto& frames = engine::SpriteFrameCache::instance();
    auto frame = frames.getSpriteFrame(std::string(kPlaceholderFrame));
    // Without the common atlas the engine's labelled box stands in, named after what is missing.
    if (!frame) frame = frames.getOrPlaceholder(!ref.empty() && ref[0] == '#' ? ref.substr(1) : ref);
    return {engine::Sprite::createWithFrame(frame), false};
}

Image frameSprite(const std::string& ref) {
    if (auto frame = engine::SpriteFrameCache::instance().getSpriteFrame(ref.substr(1)))
        return {engine::Sprite::createWithFrame(frame), true};
    return notFound(ref);
}

Image fileSprite(const std::string& file) {
    const std::string full = platform::FileSystem::fullPath(file);
    if (full.empty()) return notFound(file);
    auto tex = engine::TextureCache::instance().addImage(full);
    // A texture marked as placeholder counts as missing, so found stays true only for real art.
    if (!tex || tex->placeholder) return notFound(file);
    return {engine::Sprite::createWithTexture(tex), true};
}

std::string lastComponent(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Forgets the entries without releasing their atlases; removeCacheList does the releasing.
void load() { state() = State{}; }

Image loadImg(const std::string& path, std::optional<float> x, std::optional<float> y, bool ownAtlas) {
    const std::string ref = GlobalSystem::translatePicResType(path, !ownAtlas);
    Image img;
    if (!ref.empty() && ref[0] == '#') {
        img = frameSprite(ref);
    } else {
        // A picture with an atlas of its own: base is the path up to the first dot of its name.
        const auto slash = ref.find_last_of('/');
        // Searching from the last slash keeps dots in folder names out of it: v1.2/hero.big.png
        // gives the base v1.2/hero, the plist v1.2/hero.plist and the frame #hero.png.
        const auto dot = ref.find('.', slash == std::string::npos ? 0 : slash + 1);
        const std::string base = ref.substr(0, dot);
        if (ref.find('#') == std::string::npos && dot != std::string::npos) {
            const std::string plist = base + ".plist";
            if (platform::FileSystem::exists(plist)) {
                const std::string texture = base + std::string(Config::RES_FORMAT);
                state().sceneCache[base] = {plist, texture};
                loadAtlas(plist, texture);
            }
        }
        // With a slash the picture is looked up as a frame, whether or not a plist was found
        // above; only a bare file name is loaded as a texture.
        if (slash != std::string::npos && !ref.empty())
            img = frameSprite(std::string("#").append(lastComponent(base)).append(".png"));
        else
            img = fileSprite(ref);
    }
    // Tests presence, not value: x = 0 counts as given, while x without y leaves the position
    // alone.
    if (x && y) img.sprite->setPosition(*x, *y);
    return img;
}

void coverScreenWithoutArt(engine::Sprite& picture) {
    if (picture.isPlaceholder()) picture.setContentSize(engine::Director::instance().visibleSize());
}

void addCacheList(const std::string& plist, const std::string& texture) { state().sceneCache[plist] = {plist, texture}; }

void addPlistImage(const std::string& plist, const std::string& texture) {
    loadAtlas(plist, texture);
    addCacheList(plist, texture);
}

std::shared_ptr<engine::Node> addBatchNode(const std::string& plist, const std::string& texture) {
    addPlistImage(plist, texture);
    return engine::Node::create();
}

void removeCacheList() {
    // The entries are taken out before any release; clear is still needed, since a moved-from map
    // has no guaranteed content.
    auto entries = std::move(state().sceneCache);
    state().sceneCache.clear();
    for (auto& [key, atlas] : entries) {
        platform::Log::write("ClearCache:" + key);
        releaseAtlas(atlas.plist, atlas.texture);
    }
}

bool checkCashImageIsExist(const std::string& frameRef) {
    if (frameRef.empty()) return false;
    // The first character is dropped unchecked, so the reference must carry its "#".
    return engine::SpriteFrameCache::instance().getSpriteFrame(frameRef.substr(1)) != nullptr;
}

std::vector<CacheEntry> cacheList() {
    std::vector<CacheEntry> out;
    for (auto& [key, atlas] : state().sceneCache) out.push_back({key, atlas.plist, atlas.texture});
    return out;
}

bool loadAtlas(const std::string& plist, const std::string& texture) {
    const std::string fullPlist = platform::FileSystem::fullPath(plist);
    const std::string fullTexture = platform::FileSystem::fullPath(texture);
    if (fullPlist.empty() || fullTexture.empty()) return false;
    auto& frames = engine::SpriteFrameCache::instance();
    // Only the plist path identifies a loaded atlas; the texture is not compared.
    if (frames.isAtlasLoaded(fullPlist)) return true;
    return frames.addSpriteFramesWithFile(fullPlist, fullTexture);
}

void releaseAtlas(const std::string& plist, const std::string& texture) {
    engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(resolve(plist));
    engine::TextureCache::instance().removeTexture(resolve(texture));
}

bool loadAtlasBase(const std::string& base) { return loadAtlas(base + ".plist", base + std::string(Config::RES_FORMAT)); }

}  // namespace FileManager
