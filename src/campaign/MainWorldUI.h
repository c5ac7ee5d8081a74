#pragma once
// HUD of the world map: one close button back to the campaign map.

#include "engine/Widgets.h"
#include "toolkit/SceneSystem.h"

class MainWorldUI : public SceneSystem::ScreenObject {
public:
    MainWorldUI();
    void clear() override;
    engine::Button* closeBtn() const { return m_closeBtn.get(); }

private:
    std::shared_ptr<engine::Button> m_closeBtn;
};
