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

    // Features not built yet behind the bottom buttons; an empty hook is skipped.
    struct Hooks {
        // Oil-field guard (GuardSystem) and rankings: the campaign star ranking of a kind (2
        // normal, 3 special): SocketSender.GetRankList, then GuardSystem.setMainWorldRankFlag(true)
        // so that the reply opens the ranking screen.
        std::function<void(int kind)> guardMainWorldRank;
    };
    static Hooks& hooks();
    // No HUD shown, hooks empty.
    static void load();

private:
    std::shared_ptr<LayoutLoader::Group> m_root;
};
