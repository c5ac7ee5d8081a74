#pragma once
// The loading screen with a two-phase bar (updating, then loading) that leads to the login
// screen. The scene system shows it as the HUD of its loading pair.

#include "toolkit/SceneSystem.h"

namespace engine {
class ProgressBar;
}

class LoadingUI : public SceneSystem::ScreenObject {
public:
    LoadingUI();
    ~LoadingUI() override;

    // The factory of the scene system's loading pair.
    static std::unique_ptr<SceneSystem::ScreenObject> create();
    // The open loading screen, or null.
    static LoadingUI* current();

    // One step of the bar; LoadingSystem calls it once a second.
    void update() override;
    // 2 while updating (shown first), then 1 while loading.
    int getLoadingFlag() const { return m_flag; }
    void clear() override;

    static void load();

private:
    engine::ProgressBar* m_bar = nullptr;
    int m_flag = 2;
    int m_last = 0;
    bool m_cleared = false;
};
