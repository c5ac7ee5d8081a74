// The layout reader and loader: the input is a layout file, read from the writable resources as
// a screen's layout is, built into its widget tree, put on the running scene for a frame.

#include "support/FuzzEnv.h"

#include "engine/Director.h"
#include "frame/Config.h"
#include "frame/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const bool scene = [] {
        engine::Director::instance().runWithScene(engine::Scene::create());
        return true;
    }();
    (void)scene;
    fuzz::writeFile(fuzz::writableDir() + "res/" + std::string(Config::LAYOUT_PATH) + "fuzz.layout",
                    std::string_view(reinterpret_cast<const char*>(data), size));
    LayoutLoader::load();  // the cache: each input is read afresh
    auto root = LayoutLoader::load(std::string(Config::LAYOUT_PATH) + "fuzz");
    // The lookups a screen makes, for a name the layout has and one it has not.
    if (!root->children().empty()) root->getChild(root->children().front()->name());
    root->getChild("btn_red");
    engine::Director::instance().runningScene()->addChild(root);
    fuzz::frames(1);
    root->removeFromParent(true);
    return 0;
}
