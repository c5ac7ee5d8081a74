#pragma once
// The world map: the whole campaign on one picture, the area reached flashing and a mark on every
// campaign won. Lives until the next scene change.

#include "toolkit/SceneSystem.h"

#include <vector>

class MainWorldScene : public SceneSystem::ScreenObject {
public:
    MainWorldScene();
    ~MainWorldScene() override;

    // Adds the flashing area picture and the won marks.
    void updateProcess(int currentArea, const std::vector<int>& wonCampaigns);
    void clear() override;

    engine::Node* background() const { return m_bg.get(); }
    engine::Node* areaPicture() const { return m_area.get(); }
    const std::vector<engine::Node::Ptr>& campaignList() const { return m_campaignList; }

    static MainWorldScene* shown();
    // Registers the world-map pair with the scene manager (the campaign controller's load does,
    // after the scene manager's).
    static void registerPair();
    // Forgets the open scene.
    static void load();

private:
    engine::Node::Ptr m_bg;
    engine::Node::Ptr m_area;
    std::vector<engine::Node::Ptr> m_campaignList;
};
