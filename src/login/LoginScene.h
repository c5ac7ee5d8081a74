#pragma once
// The login scene: the background picture, the game logo and the two version lines under the
// login HUD (LoginUI). The scene manager builds it through the login pair registered here.

#include "toolkit/SceneSystem.h"

class LoginScene : public SceneSystem::ScreenObject {
public:
    LoginScene();
    void clear() override;
    void update() override {}

    // Registers the login pair (LoginScene, LoginUI) with the scene manager, resets the login and
    // new-role screens and hands them to the controllers that open them. Runs after the loads of
    // LoginSystem and ChooseSystem.
    static void load();
};
