#pragma once
// The one scene manager of the client: the root node with its five layers, the current screen
// as a scene object and a HUD object, the switches between screen pairs (with or without the
// animated transition), the shake of the scene layer and the global touch lock.
//
// Layers, bottom to top: scene (current scene), ui (current HUD, unstacked panels), win (stacked
// panels and the scene snapshot), alert (toasts, the touch-lock cover, the transition), loading
// (the busy overlay). The root sits at the display centre, so every layer's origin is the centre.
//
// The scene and HUD classes live in the features above the toolkit; each feature registers its
// pair with setPair() from its load(). The harbour entry reaches the tutorial through its seam; the
// other switch steps that call into the features (battle speed, login start, broadcast ticker) go
// through hooks(), which the game layer fills once per run (connectCore).

#include "engine/Animation.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace SceneSystem {

// Contract of a scene object and a HUD object: the whole display tree in container(); update()
// every frame (scene) or every second (HUD); clear() takes the container off its parent and
// releases the object's own resources.
class ScreenObject {
public:
    ScreenObject();
    virtual ~ScreenObject();
    ScreenObject(const ScreenObject&) = delete;
    ScreenObject& operator=(const ScreenObject&) = delete;

    const engine::Node::Ptr& container() const { return m_container; }
    virtual void update() {}
    virtual void clear();

protected:
    engine::Node::Ptr m_container;
};

using Factory = std::function<std::unique_ptr<ScreenObject>()>;

// The screen pairs, one per switch operation.
enum class Pair { Base, MainWorld, MainWorldCampaign, MainBattle, Login, Loading, CampBattle, GlobalCampBattle };

// Shake kinds and their rows.
inline constexpr int SHAKE_NORMAL = 1;
inline constexpr int SHAKE_HIGH = 2;
struct ShakeRow {
    int shakeFrame;
    float shakeLength;
};
ShakeRow shakeRow(int kind);  // kind 2 the high row, anything else the normal one

// What the switches need of the features above the toolkit; an empty hook is skipped.
struct Hooks {
    std::function<void()> applyBattleSpeed;       // BattleSystem.setSavedBattleSpeed
    std::function<bool()> battleIsArena;          // BattleSystem.getBattleType == BATTLE_TYPE_ARENA
    std::function<void()> startLogin;             // LoginSystem.StartRequest
    std::function<void()> clearRadio;             // RadioSystem.clearList: the broadcast ticker's queue
};
Hooks& hooks();

// Back to the initial state: no root, no current pair, no lock, no transition, no shake (the hooks
// and the registered pairs stay). Fills the tick row "SceneSystem.rendUI" and the frame step of
// MainSystem.
void load();

// Registers the classes of a pair; each scene module does so from its own load. A pair without
// factories switches to empty placeholders.
void setPair(Pair pair, Factory scene, Factory ui);
// Forgets every registered pair: once ahead of the module list, with the other rows.
void resetRows();

// --- root and layers ------------------------------------------------------------------------
// The root node, the main scene's (MainScene::rootScene). Start-up sets its own loading node
// (with only a `win` child); the app makes the main scene and then calls initViewFrame. Layers
// already present by name are adopted.
void setRootScene(engine::Node::Ptr root);
engine::Node* rootScene();
engine::Node* sceneLayer();
engine::Node* uiLayer();
engine::Node* winLayer();
engine::Node* alertLayer();
engine::Node* loadingLayer();

// Builds the layers (adopting those the root already has by name), the common atlas, the 4:3
// bars and the listeners of BASE_ENTER, SCENE_SWITCH and SCENE_SWITCH_START.
void initViewFrame();

// --- touch lock ------------------------------------------------------------------------------
// false raises the lock (one invisible cover on the alert layer), true lowers it; one switch,
// not a counter. It stays up until lowered: by the screen that raised it, by the busy overlay's
// hide (a reply's, or the auth answer's after a reconnect) or by a transition's end.
void setAllTouchEnable(bool enable);
bool isLock();
bool checkSceneIsLock();

// --- transition --------------------------------------------------------------------------------
// Locks touches and plays the transition; after 1 s it pauses, runs the callback and, unless
// notAuto, resumes. With notAuto it waits for SCENE_SWITCH (at most TRANSITION_WAIT_LIMIT
// seconds, then it resumes by itself). Touches unlock when the animation has ended.
void playBackMove(std::function<void()> callback = {}, bool notAuto = false);
inline constexpr double TRANSITION_WAIT_LIMIT = 30.0;
// The tracked transition node, or null.
engine::SkeletonNode* transition();
// Payload of SCENE_SWITCH_START.
struct SwitchStart {
    std::function<void()> callback;
    bool notAuto = false;
};

// --- screen pairs ----------------------------------------------------------------------------
void initBaseScene(std::function<void()> callback = {});
void initMainWorldScene();
void initMainWorldCampaignScene();
void initMainBattleScene(std::function<void()> callback = {});
void initLoginScene();
void initLoadingScene();
void initCampBattleScene();
void initGlobalCampBattleScene();

ScreenObject* currentScene();
ScreenObject* currentUI();
template <class T>
T* currentSceneAs() { return dynamic_cast<T*>(currentScene()); }
template <class T>
T* currentUIAs() { return dynamic_cast<T*>(currentUI()); }

void addScene();
void addUI();
void clearScene();

// Per-frame step (current scene's update, shake) and per-second HUD update.
void rendScene();
void rendUI();

void setSceneVisible(bool visible);
void sceneShake(int kind = SHAKE_NORMAL);
bool isShaking();

}  // namespace SceneSystem
