#pragma once
// The harbour scene behind the home HUD: the harbour picture with its six buildings, animated
// water, flag, radar and smoke, cars and warships passing by and the flagship at anchor.

#include "harbour/BaseBuildingDIO.h"
#include "harbour/BaseBuildingTitleDIO.h"
#include "toolkit/SceneSystem.h"

#include "engine/Animation.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

#include <functional>
#include <map>
#include <memory>

class BaseScene : public SceneSystem::ScreenObject {
public:
    BaseScene();
    ~BaseScene() override;

    void update() override;  // one frame of the floating flagship
    void clear() override;

    // Refreshes the red flags of the name plates; nothing while no harbour is shown.
    static void showBuildFlag();
    // The views keyed by building id; empty while no harbour is shown.
    static const std::map<int, std::unique_ptr<BaseBuildingDIO>>& getBuildingList();
    static BaseScene* shown();

    // Replaces the home HUD that the harbour pair builds with the scene (tests).
    static SceneSystem::Factory& uiFactory();
    // Registers the harbour pair with the scene manager (after the scene manager's own load).
    static void registerPair();
    // Forgets the shown instance.
    static void load();

    engine::Node* base() const { return m_base.get(); }
    engine::Node* bg() const { return m_bg.get(); }
    engine::Node* buildingLayer() const { return m_buildingLayer.get(); }
    engine::Node* carLayer() const { return m_carLayer.get(); }
    engine::Node* shipLayer() const { return m_shipLayer.get(); }
    engine::Node* shipFlow() const { return m_shipFlow.get(); }
    engine::Node* air() const { return m_air.get(); }
    engine::Node* radar() const { return m_radar.get(); }
    engine::Node* smoke() const { return m_smoke.get(); }
    const std::map<int, std::unique_ptr<BaseBuildingTitleDIO>>& titleList() const { return m_titles; }
    int floatFrame() const { return m_floatFrame; }

    static constexpr int FLOATFRAME = 30;

private:
    void scheduleCar(const char* name, double period);
    void scheduleWarship();

    engine::Node::Ptr m_base;
    engine::Node::Ptr m_bg;
    engine::Node::Ptr m_buildingLayer;
    engine::Node::Ptr m_carLayer;
    engine::Node::Ptr m_shipLayer;
    engine::Node::Ptr m_air;
    engine::Node::Ptr m_radar;
    engine::Node::Ptr m_smoke;
    engine::Node::Ptr m_shipFlow;
    std::map<int, std::unique_ptr<BaseBuildingDIO>> m_buildings;
    std::map<int, std::unique_ptr<BaseBuildingTitleDIO>> m_titles;
    int m_floatFrame = 0;
    engine::Vec2 m_point{95, 95};
    bool m_cleared = false;
};
