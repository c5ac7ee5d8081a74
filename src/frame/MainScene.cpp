/*
 * Builds the game's scene tree and finds its layers again through one shared weak pointer to the
 * root scene node. Creation sets that pointer and the static lookups go through it, so they need
 * no scene object and give null once the node is gone. On Android a delayed call later adds a
 * marker node under the root, whose presence is the whole test for key input.
 */
#include "frame/MainScene.h"

#include "engine/Director.h"
#include "platform/HostBridge.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kShellClass = "com/tolvane/games/velmora/Velmora";
constexpr std::string_view kKeyLayer = "key_layer";

// Weak, so this pointer never keeps a scene alive: the node expires with its last owner.
std::weak_ptr<engine::Node>& rootSceneNode() {
    static std::weak_ptr<engine::Node> root;
    return root;
}

}  // namespace

std::shared_ptr<MainScene> MainScene::create() {
    auto scene = std::make_shared<MainScene>();
    scene->setName("MainScene");
    scene->m_root = engine::Node::create();
    scene->m_root->setName("root");
    auto rootScene = engine::Node::create();
    rootScene->setName("rootScene");
    const engine::Size design = engine::Director::instance().designSize();
    // A design area of 1000 by 600 puts the node at (500, 300), which becomes the origin of its
    // layers.
    rootScene->setPosition(design.width / 2, design.height / 2);
    scene->m_root->addChild(rootScene);
    scene->addChild(scene->m_root);

    // Set before the shell is told, so a lookup made from then on already finds this scene's node.
    setRootScene(rootScene);
    if (platform::Platform::isAndroid()) platform::HostBridge::callStaticMethod(kShellClass, "onScriptsReady", {}, "()V");
    return scene;
}

void MainScene::onEnterRunning() {
    if (!platform::Platform::isAndroid()) return;
    // The delayed call holds the root weakly: if the scene goes first, the lock fails and nothing
    // is added.
    std::weak_ptr<engine::Node> weakRoot = m_root;
    scheduleOnce(
        [weakRoot](double) {
            auto root = weakRoot.lock();
            // The name check keeps a second entry into the scene from adding a second key layer.
            if (!root || root->getChildByName(kKeyLayer)) return;
            auto keys = engine::Node::create();
            keys->setName(std::string(kKeyLayer));
            root->addChild(keys);
        },
        kKeyLayerDelay);
}

// The locked pointer is dropped on return, so the result is valid only while the tree still owns
// the node; don't store it.
engine::Node* MainScene::rootScene() { return rootSceneNode().lock().get(); }

void MainScene::setRootScene(const std::shared_ptr<engine::Node>& node) { rootSceneNode() = node; }

engine::Node* MainScene::layer(std::string_view name) {
    engine::Node* root = rootScene();
    return root ? root->getChildByName(name) : nullptr;
}

engine::Node* MainScene::alertLayer() {
    if (engine::Node* alert = layer("alert")) return alert;
    return rootScene();
}

bool MainScene::takesKeys() const { return m_root && m_root->getChildByName(kKeyLayer); }

void MainScene::load() { setRootScene(nullptr); }
