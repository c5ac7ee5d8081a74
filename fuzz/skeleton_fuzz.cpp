// The skeleton files: the input is a skeleton file, read from the writable resources; every
// armature it holds is made and plays each of its movements on the running scene.

#include "support/FuzzEnv.h"

#include "engine/Animation.h"
#include "engine/Director.h"

#include <pugixml.hpp>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    static const bool scene = [] {
        engine::Director::instance().runWithScene(engine::Scene::create());
        return true;
    }();
    (void)scene;
    const std::string file = "normal/battle/fuzz.xml";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    fuzz::writeFile(fuzz::writableDir() + "res/" + file, text);
    engine::SkeletonNode::forgetFiles();
    // The armature names, as the code that shows a skeleton knows them.
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    int made = 0;
    for (auto arm : doc.child("skeleton").children("armature")) {
        if (++made > 8) break;
        auto node = engine::SkeletonNode::create(file, arm.attribute("name").as_string());
        engine::Director::instance().runningScene()->addChild(node);
        for (const auto& m : node->movements()) {
            node->play(m.name);
            fuzz::frames(2);
        }
        node->play("");
        fuzz::frames(1);
        node->removeFromParent(true);
    }
    return 0;
}
