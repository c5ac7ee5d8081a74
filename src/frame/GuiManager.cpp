/*
 * Loads and releases lists of atlases by base path, leaving the actual work to FileManager. Both
 * directions build the same two file names from a base and pass them through atlasPresent, so a
 * missing atlas is skipped and the rest of the list still runs. No record of loaded bases is kept
 * here: the caller must pass the same list to both calls.
 */
#include "frame/GuiManager.h"

#include "engine/SpriteFrameCache.h"
#include "frame/ConfigAtlas.h"
#include "frame/FileManager.h"
#include "frame/MainSystem.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace GuiManager {

namespace {

// Both files of the atlas exist; otherwise logs the base, once in the run like a missing frame:
// screens load and release their atlases each time they open and close.
bool atlasPresent(const std::string& base, const std::string& plist, const std::string& texture) {
    if (platform::FileSystem::exists(plist) && platform::FileSystem::exists(texture)) return true;
    // Keyed by the plist path, even when it is the texture that is missing.
    if (engine::SpriteFrameCache::firstReportOfMissing(plist))
        platform::Log::write("##############Error:Plist/Resource is not exist, url:" + base);
    return false;
}

}  // namespace

void addResource(const std::vector<std::string>& bases) {
    // Counts the bases asked for, including ones skipped below.
    platform::Log::writef("GuiLoadCount:{}", bases.size());
    for (const auto& base : bases) {
        const std::string plist = base + ".plist";
        const std::string texture = base + std::string(Config::RES_FORMAT);
        platform::Log::write("GuiLoad:" + plist);
        if (atlasPresent(base, plist, texture)) FileManager::loadAtlas(plist, texture);
    }
}

void removeResourceCache(const std::vector<std::string>& bases) {
    platform::Log::writef("GuiRemoveCount:{}", bases.size());
    for (const auto& base : bases) {
        const std::string plist = base + ".plist";
        const std::string texture = base + std::string(Config::RES_FORMAT);
        platform::Log::write("GuiRemove:" + plist);
        if (atlasPresent(base, plist, texture)) FileManager::releaseAtlas(plist, texture);
    }
    platform::Log::write("GuiRemoveComplete !");
}

void init() {
    platform::Log::write("Gui init ...");
    addResource(Config::commonAtlases());
    platform::Log::write("Gui init Complete ...");
}

// Only registers init; no atlas is loaded until that row is run.
void load() { MainSystem::setInitRow("GuiManager.init", init); }

}  // namespace GuiManager
