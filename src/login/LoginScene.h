#pragma once
// The login scene: the background picture, the game logo and the two version lines under the
// login HUD (LoginUI). The scene manager builds it through the login pair registered here.

#include "toolkit/SceneSystem.h"

class LoginScene : public SceneSystem::ScreenObject {
public:
    LoginScene();
    void clear() override;
    void update() override {}

    // Resets the login screens that are not modules of their own.
    static void load();
    // Registers the login pair (LoginScene, LoginUI) with the scene manager, after its load.
    static void registerPair();
};
