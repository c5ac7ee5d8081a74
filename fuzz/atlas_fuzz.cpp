// The atlas frame lists: the input is an atlas's property list, loaded from the writable
// resources as a screen loads its atlas, every frame it names shown as a sprite for a frame, then
// the atlas released.

#include "support/FuzzEnv.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/GuiManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const bool scene = [] {
        engine::Director::instance().runWithScene(engine::Scene::create());
        return true;
    }();
    (void)scene;
    const std::string base = "normal/ui/fuzz/fuzz";
    fuzz::writeFile(fuzz::writableDir() + "res/" + base + ".plist", std::string_view(reinterpret_cast<const char*>(data), size));
    fuzz::writeFile(fuzz::writableDir() + "res/" + base + ".png", "");  // no picture: placeholders
    auto& frames = engine::SpriteFrameCache::instance();
    GuiManager::addResource({base});
    auto holder = engine::Node::create();
    for (const std::string& name : frames.frameNames(base + ".plist"))
        if (auto f = frames.getSpriteFrame(name)) holder->addChild(engine::Sprite::createWithFrame(f));
    engine::Director::instance().runningScene()->addChild(holder);
    fuzz::frames(1);
    holder->removeFromParent(true);
    GuiManager::removeResourceCache({base});
    return 0;
}
