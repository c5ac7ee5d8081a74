#pragma once
// HUD of the campaign map: mode tabs, area title and arrows, world map, ranking, line-up and the
// way back to the harbour.

#include "frame/LayoutLoader.h"
#include "toolkit/SceneSystem.h"

#include <functional>
#include <string>

class MainWorldCampaignUI : public SceneSystem::ScreenObject {
public:
    MainWorldCampaignUI();
    ~MainWorldCampaignUI() override;

    void setUpAndDownVisible(int side, bool visible);
    void setUpAndDownEnable(int side, bool enabled);
    void setTitle(const std::string& text);
    // Replaces the star total line: won, a gold star, "/", possible, the star again.
    void setStar(int won, int possible);
    void clear() override;

    LayoutLoader::Group* root() const { return m_root.get(); }

    static MainWorldCampaignUI* shown();

    // No HUD shown.
    static void load();

private:
    std::shared_ptr<LayoutLoader::Group> m_root;
};
