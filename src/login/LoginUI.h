#pragma once
// The login HUD ("panel_login"): the chosen server line, the login button and the channel's
// cover screen (account login or QQ/WeChat). There is one widget tree at most; every static
// operation works on it and does nothing while there is none.

#include "toolkit/SceneSystem.h"

namespace engine {
class Node;
}

class LoginUI : public SceneSystem::ScreenObject {
public:
    // Builds the screen unless one exists already; then this object stays empty.
    LoginUI();
    ~LoginUI() override;
    void clear() override;
    void update() override { refresh(); }

    // Server line and login button text from the device store.
    static void refresh();
    // Failure of the QQ/WeChat sign-in: one second later hide the busy overlay, toast and log the
    // SDK out.
    static void clearQQLogin();
    static void Visibale(bool visible);

    // The widget tree, or null.
    static engine::Node* tree();

private:
    void initPanel();
    bool m_owner = false;
};
