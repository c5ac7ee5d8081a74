#pragma once
// The battle scene: the map and the weather, up to eight ships a side with a title over each, the
// opening (zoom-out, sail-in, the fleets' speed titles) and then one action at a time. The scene
// answers every BATTLE_ACTION_START with a BATTLE_ACTION_END once the action is over (the action
// playback is in ActionPlayback.h); the first BATTLE_ACTION_END comes at the end of the opening.
//
// Scene coordinates: origin at the screen centre, x right, y up.

#include "battle/BattleTeamOptData.h"
#include "battle/SkillBullet.h"
#include "battle/ViewUnit.h"
#include "battle/ViewUnitTitle.h"
#include "engine/Scheduler.h"
#include "toolkit/SceneSystem.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class BattleScene : public SceneSystem::ScreenObject {
public:
    static constexpr int ATK_TYPE_FIRE = 1;
    static constexpr int ATK_TYPE_EXPL = 2;
    static constexpr int ATK_TYPE_TORP = 3;

    static constexpr int LAYER_TYPE_BASEEFFBOTTOM = 1;
    static constexpr int LAYER_TYPE_BATTLEEFFBOTTOM = 2;
    static constexpr int LAYER_TYPE_SHIP = 3;
    static constexpr int LAYER_TYPE_DESC = 4;
    static constexpr int LAYER_TYPE_BATTLEEFFTOP = 5;
    static constexpr int LAYER_TYPE_BASEEFFTOP = 6;

    // Opening times, in plain seconds: speed titles after initBattle, then the end of the opening.
    static constexpr double SPEED_TITLE_DELAY = 2.5;
    static constexpr double SPEED_TITLE_LENGTH = 2.0;

    // Module state to its start (no scene); the multi-attack count is kept.
    static void load();
    // The battle pair (this scene and the battle HUD) of the scene manager; the controller
    // registers it from its load, after the scene manager's own.
    static void registerPair();

    BattleScene();
    ~BattleScene() override;

    // Places both fleets and starts the opening.
    void initBattle(BattleTeamOptData::Ptr left, BattleTeamOptData::Ptr right);
    void update() override;
    void clear() override;
    void updateAnimationPlay() {}

    // Cancels the end-of-action timer and dispatches BATTLE_ACTION_END.
    static void nextAction();
    // Toggles the names shown on the ship titles between class names and the players' own.
    static void ChangeShipName();

    static BattleScene* current();
    // Adds the node to the layer of that type; nothing without a scene.
    static void addToLayer(const std::shared_ptr<engine::Node>& node, int layerType, int z = 0);
    static engine::Node* layer(int layerType);
    engine::Node* map() const { return m_bg.get(); }

    // Screen geometry in scene coordinates.
    static engine::Size screenSize();
    static float topEdge();
    // Slot point of a 1-based slot (1 to 8) of the left or right fleet.
    static engine::Vec2 slotPoint(bool left, int pos);

    // The scene module's state of the battle on show; reset by clear() except the multi-attack
    // count, which runs across battles.
    struct State {
        BattleScene* scene = nullptr;
        std::vector<ViewUnit::Ptr> leftUnits, rightUnits;
        std::map<std::string, ViewUnit::Ptr> unitsById;
        std::map<std::string, ViewUnitTitle::Ptr> titlesById;
        // Bullets in flight, by the target's id followed by the bullet's index; a key may repeat
        // when an action names one target twice.
        std::vector<std::pair<std::string, std::shared_ptr<SkillBullet>>> liveBullets;
        bool bulletsLaunched = false;
        int pendingLaunches = 0;  // bullets of the current action still waiting for their launch
        engine::Scheduler::Handle nextActionTimer = 0;
        std::shared_ptr<engine::Node> actorMarker;
        std::shared_ptr<engine::Node> skillBackdrop;
        bool multiAttackActive = false;
        int multiAttackCount = 0;
        bool changeNameType = false;
        unsigned generation = 0;  // bumped by clear(): callbacks of an older scene do nothing
        std::vector<engine::Scheduler::Handle> timers;
    };
    static State& state();
    // A one-shot timer of the global scheduler that dies with the scene.
    static engine::Scheduler::Handle after(double seconds, std::function<void()> fn);
    // Starts the end of the current action: BATTLE_ACTION_END after PF x 1 s.
    static void endActionSoon();

private:
    void showSpeedTitles(const std::string& leftName, int leftSpeed, const std::string& rightName, int rightSpeed);
    void endOpening();
    void placeFleet(const BattleTeamOptData::Ptr& team, bool left);

    std::shared_ptr<engine::Node> m_bg;
    std::array<std::shared_ptr<engine::Node>, 6> m_layers;
    std::shared_ptr<engine::Node> m_blackBand, m_speedTitle, m_vs;
};
