#pragma once
// The sea chart of the camp battle: every port at its table position, its icon in the holder's
// colour, its name and, where the player may know it, its player count; markers on the ports the
// player can act on from the current port, the bosses with their timers, the player's own halo,
// portrait and blood glow. The player drags the chart and taps a marked port to move there or
// attack it. Every refresh redraws from the port model and the controller.
//
// The cross-server chart (GlobalCampBattleScene) is this scene over another Battle: the table of
// what differs between the two (the battle, pictures, bosses, centring on entry).

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "toolkit/SceneSystem.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CampBattleCore;
class CampBattlePortOptData;

class CampBattleScene : public SceneSystem::ScreenObject {
public:
    struct Battle {
        const char* name;        // the container's
        const char* background;  // image under the camp battle folder
        engine::Size backgroundSize;     // what its placeholder takes without the picture
        std::vector<std::string> atlases;
        CampBattleScene** live;  // the battle's scene while one is built
        CampBattleCore& (*core)();
        void (*setOptPanelVisible)(bool);
        bool bosses;                     // the state message's bosses stand on the map
        bool centreAtOnce;               // the first frame centres, not a delayed call
        void (*noPortNode)(int portId);  // the current port has no node; none: nothing
        void (*eachFrame)();             // before the centring check; may be none
    };
    static const Battle& campBattle();

    // One port's drawing, a child of the container.
    struct PortNode {
        engine::Node::Ptr node;
        const CampBattlePortOptData* optData = nullptr;
        std::shared_ptr<engine::Sprite> icon;
        std::string iconURL;
        std::shared_ptr<engine::Label> portName;
        std::shared_ptr<engine::Label> portNum;
        engine::Node::Ptr optTypeIcon;
        engine::Node::Ptr canOpt;
        engine::Node::Ptr boss;
        std::shared_ptr<engine::Label> bossTime;
        engine::Node::Ptr myPoint, headImgBack, headImg, headEffect;
    };

    CampBattleScene();
    explicit CampBattleScene(const Battle& battle);
    ~CampBattleScene() override;
    void update() override;
    void clear() override;

    void updatePortList();
    void moveToCurrentPosition();

    static CampBattleScene* instance();
    // The blood glow around the player's marker, while a blood buff is held.
    void processBlood();
    // The timers over the bosses.
    void updateBossLeftTime();

    const PortNode* portNode(int portId) const;
    int markerPort() const { return m_markerPort; }
    engine::Node* background() const { return m_bg.get(); }

    static void load();

private:
    // False when the current port has no node.
    bool drawMarker();
    void onTouch(const engine::Touch& touch);
    engine::Vec2 clamp(engine::Vec2 p) const;

    const Battle* m_battle;
    engine::Node::Ptr m_bg;
    std::map<int, PortNode> m_ports;
    int m_markerPort = 0;  // 0: no marker
    engine::Vec2 m_last;
    bool m_dragging = false;
};
