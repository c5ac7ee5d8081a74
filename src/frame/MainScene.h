#pragma once
// The one engine scene of the game, named "MainScene": a root node holding the root scene node
// at the centre of the design area, so that everything in its layers has its origin at the
// screen centre. The scene manager builds its five layers in it ("scene", "ui", "win", "alert",
// "loading", each drawn above the one before) once the app has made it (SceneSystem::initViewFrame).

#include "engine/Node.h"

#include <memory>
#include <string_view>

class MainScene : public engine::Scene {
public:
    // Seconds after the scene starts running before the device keys reach it (Android).
    static constexpr double kKeyLayerDelay = 0.5;

    // Builds the root node and the root scene node and makes the latter the root scene; on
    // Android tells the shell that the scripts are up.
    static std::shared_ptr<MainScene> create();

    // Called once it is the running scene: on Android, adds the key layer after kKeyLayerDelay; from
    // then the app's back key (Escape in a window) reaches onGameExit (toolkit backKey()).
    void onEnterRunning();

    engine::Node* rootNode() const { return m_root.get(); }

    // The root scene node: the main scene's, or the node start-up gave while its loading screen
    // is up; null before either. Its owner is the running scene.
    static engine::Node* rootScene();
    static void setRootScene(const std::shared_ptr<engine::Node>& node);
    // A layer of the root scene, or null.
    static engine::Node* layer(std::string_view name);
    // Where toasts and alerts go: the "alert" layer, else the root scene itself; null before
    // there is a root scene.
    static engine::Node* alertLayer();

    // The key layer is there (Android, kKeyLayerDelay after the scene started running): the
    // device's back key reaches the game.
    bool takesKeys() const;

    // Forgets the root scene (load time, client restart, tests).
    static void load();

private:
    std::shared_ptr<engine::Node> m_root;
};
