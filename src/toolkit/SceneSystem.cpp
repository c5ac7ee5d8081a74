/*
 * Switches the client between screens by tearing down the current scene and HUD objects, building
 * the next two from registered factories and hanging their containers on named layers under the
 * root. A switch runs either at once or as the callback of a covering animation, which moves from
 * playing to paused, on to the callback, and then to its resumed end. All of this works on one
 * shared state record, where delayed steps carry a generation number and do nothing once another
 * transition has taken over. The root must be set before initViewFrame, which creates the layers
 * and subscribes to the events that start and release transitions. Separate per-frame and
 * per-second calls update the current pair and advance the shake.
 */
#include "toolkit/SceneSystem.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/AudioManager.h"
#include "frame/Config.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/FileManager.h"
#include "frame/GuiManager.h"
#include "frame/MainScene.h"
#include "frame/MainSystem.h"
#include "frame/ScreenRule.h"
#include "frame/TutorialBridge.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"

#include <array>
#include <string_view>

namespace SceneSystem {

// The container exists from construction, so a plain ScreenObject can be attached and cleared like
// a real screen.
ScreenObject::ScreenObject() : m_container(engine::Node::create()) {}
ScreenObject::~ScreenObject() = default;

// Only detaches the container: m_container still holds the node until the object itself is
// destroyed.
void ScreenObject::clear() {
    if (m_container) m_container->removeFromParent();
}

namespace {

constexpr std::array<std::string_view, 5> kLayers = {"scene", "ui", "win", "alert", "loading"};
constexpr const char* kTransitionName = "changjingzhuanhuan";
constexpr int kPairCount = 8;

// Progress of the running transition. The node is held weakly because its parent layer owns it, so
// a failed lock means that no transition is on display. A default record has generation 0, which
// no started transition uses.
struct Transition {
    std::weak_ptr<engine::SkeletonNode> node;
    std::function<void()> callback;
    bool notAuto = false;
    bool callbackDone = false;
    bool waiting = false;    // paused until SCENE_SWITCH
    bool completed = false;  // the movement has ended (or there is none)
    unsigned generation = 0;
};

// The generation here is the running counter, kept apart from the copy inside transition:
// finishing resets the whole Transition record, and the counter must survive that so that the next
// transition gets a new number.
struct State {
    std::unique_ptr<ScreenObject> currentScene, currentUI;
    std::weak_ptr<engine::Node> cover;
    bool isLock = false;
    Transition transition;
    unsigned generation = 0;
    bool shaking = false;
    int shakeRemain = 0;
    int shakeKind = SHAKE_NORMAL;
};

// The screen pairs: registered by the scene modules from their own loads, emptied once ahead of
// the module list (resetRows), so the scene manager's own load keeps them.
struct Pairs {
    // Both arrays are indexed by the numeric value of Pair, so kPairCount has to grow with that
    // enum.
    std::array<Factory, kPairCount> scenes, uis;
};

Pairs& pairs() {
    static Pairs p;
    return p;
}

// Never destroyed: the scene and HUD it holds live for the run, and their teardown uses statics
// of other modules that the process's end destroys in no order of ours.
State& st() {
    static State* const s = new State;
    return *s;
}

// Null both when there is no root and when the root has no child of that name, so callers that can
// run before initViewFrame check the result.
engine::Node* layer(std::string_view name) {
    engine::Node* root = rootScene();
    return root ? root->getChildByName(name) : nullptr;
}

engine::Size visible() { return engine::Director::instance().visibleSize(); }

// A sprite that covers the whole display from a layer at the centre.
std::shared_ptr<engine::Sprite> fullScreenSprite(const std::string& image) {
    // The content size is forced to 10 by 10 so that the scale depends on the display alone and
    // not on the image: a visible size of 1280 by 720 gives scales of 128 and 72.
    std::shared_ptr<engine::Sprite> s = FileManager::loadImg(image);
    s->setContentSize({10, 10});
    const engine::Size v = visible();
    s->setScale(v.width / 10, v.height / 10);
    return s;
}

// --- transition ------------------------------------------------------------------------------

void finishTransition(unsigned generation) {
    // The record is emptied before the node leaves its parent, so anything the removal sets off
    // already finds no transition. The local shared pointer keeps the node alive until then, even
    // when this runs from the node's own event.
    State& s = st();
    if (s.transition.generation != generation) return;
    auto node = s.transition.node.lock();
    s.transition = Transition{};
    if (node) node->removeFromParent();
    setAllTouchEnable(true);
}

// Leaves the waiting state. If the animation has already ended, or its node is gone, no Complete
// event will follow, so the transition is finished here; otherwise the node plays on and its
// Complete event finishes it.
void resumeTransition(unsigned generation) {
    State& s = st();
    if (s.transition.generation != generation) return;
    s.transition.waiting = false;
    auto node = s.transition.node.lock();
    if (!node || s.transition.completed) {
        finishTransition(generation);
        return;
    }
    node->resume();
}

// The transition covers the screen: pause, run the callback, go on unless told to wait.
void pauseStep(unsigned generation) {
    State& s = st();
    if (s.transition.generation != generation || s.transition.callbackDone) return;
    // Marked before the callback runs, so that a second path into this step, such as the
    // animation's end or a replacing transition, cannot run it twice.
    s.transition.callbackDone = true;
    if (auto node = s.transition.node.lock()) node->pause();
    // Copied out because the callback may start another transition, which overwrites the record
    // that holds the function being run.
    auto callback = s.transition.callback;
    const bool notAuto = s.transition.notAuto;
    // Set ahead of the callback so that a SCENE_SWITCH dispatched from inside it is recognised and
    // releases the transition at once.
    if (notAuto) s.transition.waiting = true;
    if (callback) callback();
    if (st().transition.generation != generation) return;  // the callback started another one
    if (!notAuto) {
        resumeTransition(generation);
        return;
    }
    // A SCENE_SWITCH that never comes is given up on: the screen that sends it opens on a reply
    // (the map after a battle), and a reply lost with a broken connection is not asked for again
    // by the reconnect, which would leave the transition over the screen, touches locked, for good.
    if (auto node = st().transition.node.lock()) {
        node->scheduleOnce(
            [generation](double) {
                // The timer is not cancelled when SCENE_SWITCH arrives in time; it then finds
                // waiting false, or another generation, and does nothing.
                if (st().transition.generation != generation || !st().transition.waiting) return;
                platform::Log::write("SceneSystem: no SCENE_SWITCH came, the transition goes on");
                resumeTransition(generation);
            },
            TRANSITION_WAIT_LIMIT);
    }
}

// Handles three cases at the animation's end. With the callback still due, pauseStep runs it, and
// as completed is already set, the resume that follows finishes the transition. While waiting,
// nothing more happens until resumeTransition. Otherwise the transition finishes now.
void onMovementComplete(unsigned generation) {
    State& s = st();
    if (s.transition.generation != generation) return;
    s.transition.completed = true;
    if (!s.transition.callbackDone) {
        // A movement shorter than the cover delay: the callback still runs before the end.
        if (auto node = s.transition.node.lock()) node->stopAllActions();
        pauseStep(generation);
        return;
    }
    if (!s.transition.waiting) finishTransition(generation);
}

// --- listeners -------------------------------------------------------------------------------

void onBaseEnter() { initBaseScene(); }

// An event that comes before the callback has run is not remembered: waiting is still false, so
// the node is merely resumed, and a notAuto transition later waits for another SCENE_SWITCH.
void onSceneSwitch() {
    State& s = st();
    if (!s.transition.node.lock()) return;
    if (s.transition.waiting) resumeTransition(s.transition.generation);
    else if (auto node = s.transition.node.lock()) node->resume();
}

void onSceneSwitchStart(const SwitchStart& s) { playBackMove(s.callback, s.notAuto); }

// --- pairs -----------------------------------------------------------------------------------

std::unique_ptr<ScreenObject> make(const Factory& f) {
    // A missing factory and a factory that returns null both give an empty ScreenObject, so the
    // callers need no null check.
    if (f) {
        if (auto obj = f()) return obj;
    }
    return std::make_unique<ScreenObject>();
}

void buildScene(Pair pair) {
    State& s = st();
    // The factory runs before the assignment, so during a switch the new scene's constructor still
    // sees currentScene() as null, clearScene having emptied it.
    s.currentScene = make(pairs().scenes[static_cast<int>(pair)]);
    addScene();
}

void buildUI(Pair pair) {
    State& s = st();
    s.currentUI = make(pairs().uis[static_cast<int>(pair)]);
    addUI();
}

void music(int id) { AudioManager::playMusic(id); }

}  // namespace

ShakeRow shakeRow(int kind) {
    if (kind == SHAKE_HIGH) return {16, 3};
    return {8, 2};
}

Hooks& hooks() {
    static Hooks h;
    return h;
}

// Destroys the current pair without calling clear(), unlike clearScene. The cover and the
// transition node are only forgotten here, not detached.
void load() {
    State& s = st();
    s.currentScene.reset();
    s.currentUI.reset();
    s = State{};
    MainScene::setRootScene(nullptr);
    MainSystem::setTickRow("SceneSystem.rendUI", [] { rendUI(); });
    MainSystem::setStepRow([] { rendScene(); });
}

// Replaces any earlier registration of the pair. A screen already built from the old factories
// stays as it is; the new ones count from the next switch.
void setPair(Pair pair, Factory scene, Factory ui) {
    const int i = static_cast<int>(pair);
    pairs().scenes[i] = std::move(scene);
    pairs().uis[i] = std::move(ui);
}

void resetRows() { pairs() = Pairs{}; }

void setRootScene(engine::Node::Ptr root) { MainScene::setRootScene(root); }
engine::Node* rootScene() { return MainScene::rootScene(); }
engine::Node* sceneLayer() { return layer("scene"); }
engine::Node* uiLayer() { return layer("ui"); }
engine::Node* winLayer() { return layer("win"); }
engine::Node* alertLayer() { return layer("alert"); }
engine::Node* loadingLayer() { return layer("loading"); }

// Without a root it returns before the listeners are added, so SCENE_SWITCH and the other two
// events would go unanswered.
void initViewFrame() {
    engine::Node* root = rootScene();
    if (!root) {
        platform::Log::write("SceneSystem.initViewFrame: no root scene");
        return;
    }
    // Layers the root already has are kept; each missing one goes above those before it.
    engine::Node* below = nullptr;
    for (std::string_view name : kLayers) {
        engine::Node* l = root->getChildByName(name);
        if (!l) {
            auto created = engine::Node::create();
            created->setName(std::string(name));
            root->addChild(created);
            l = created.get();
        }
        if (below && l->localZOrder() < below->localZOrder()) l->setLocalZOrder(below->localZOrder());
        below = l;
    }
    GuiManager::addResource({std::string(Config::UI_COMMON_PATH) + "ui_common"});
    if (Config::CONFIG_4_3()) {
        const engine::Size v = visible();
        constexpr float kBarScale = 1.4814814814814814f;
        const std::string bar = std::string(Config::UI_COMMON_PATH) + "topBorader";
        std::shared_ptr<engine::Sprite> top = FileManager::loadImg(bar);
        std::shared_ptr<engine::Sprite> bottom = FileManager::loadImg(bar);
        bottom->setFlippedY(true);
        top->setScaleY(kBarScale);
        bottom->setScaleY(kBarScale);
        // The scaled height sets how far each bar sits from its edge. With a visible height of 768
        // and an image 54 high, h is 80 and the bars go to y 339 and -339.
        const float h = top->contentSize().height * kBarScale;
        top->setPosition(0, v.height / 2 - (h / 2 + 5));
        bottom->setPosition(0, -v.height / 2 + (h / 2 + 5));
        alertLayer()->addChild(top);
        alertLayer()->addChild(bottom);
    }
    platform::FileSystem::addSearchPath(std::string(Config::RES_PATH));
    EventManager::addEventListener(EventDefines::BASE_ENTER, &onBaseEnter);
    EventManager::addEventListener(EventDefines::SCENE_SWITCH, &onSceneSwitch);
    EventManager::addEventListener(EventDefines::SCENE_SWITCH_START, &onSceneSwitchStart);
}

// --- touch lock ---------------------------------------------------------------------------------

void setAllTouchEnable(bool enable) {
    platform::Log::writef("===========AllTouch:{}", enable ? "true" : "false");
    State& s = st();
    auto cover = s.cover.lock();
    // Raising the lock twice keeps the first cover, so a single call with true lowers it however
    // often it was raised. Without an alert layer the lock is not raised at all.
    if (!enable) {
        if (cover) return;
        engine::Node* alert = alertLayer();
        if (!alert) return;
        auto c = fullScreenSprite(std::string(Config::UI_COMMON_PATH) + "write");
        c->setOpacity(0);
        // The cover is fully transparent, yet its handler answers true for each touch it is given,
        // which is how it keeps input from what lies below.
        c->setTouchHandler([](engine::Node&, const engine::Touch&) { return true; });
        c->setTouchEnabled(true);
        alert->addChild(c);
        s.cover = c;
        s.isLock = true;
        return;
    }
    if (!cover) {
        s.isLock = false;
        return;
    }
    cover->removeFromParent();
    s.cover.reset();
    s.isLock = false;
}

// The flag alone is not enough: the cover is held weakly and may have gone together with its
// layer, in which case nothing blocks touches any more.
bool isLock() { return st().isLock && st().cover.lock() != nullptr; }

// Tells whether a transition is on display, not whether touches are locked; the cover can be up
// without one.
bool checkSceneIsLock() { return st().transition.node.lock() != nullptr; }

// --- transition ---------------------------------------------------------------------------------

void playBackMove(std::function<void()> callback, bool notAuto) {
    State& s = st();
    setAllTouchEnable(false);
    // One transition at a time: a new one replaces the running one (whose callback, if it has
    // not run yet, runs first so that its screen is not lost).
    if (auto old = s.transition.node.lock()) {
        const unsigned g = s.transition.generation;
        // The replaced transition is dropped directly and not through finishTransition, which
        // would lower the touch lock raised at the top. If its callback has already changed the
        // record, the generation no longer matches and the record is left alone.
        if (!s.transition.callbackDone) pauseStep(g);
        if (st().transition.generation == g) {
            st().transition = Transition{};
            old->removeFromParent();
        }
    }
    const std::string base = std::string(Config::RES_BASE_PATH) + kTransitionName;
    // Entered into the scene cache list: released at the next clear, even while it still plays.
    FileManager::addPlistImage(base + ".plist", base + std::string(Config::RES_FORMAT));
    auto node = engine::SkeletonNode::create(base + ".xml", kTransitionName);
    // Numbers start at 1. If transition 4 is replaced by 5, the delay and events of 4 still carry
    // 4, differ from the current record and return without effect.
    const unsigned generation = ++st().generation;
    Transition t;
    t.node = node;
    t.callback = std::move(callback);
    t.notAuto = notAuto;
    t.generation = generation;
    node->setSpeedScale(1.5f);
    if (node->hasMovement("normal")) {
        node->onEvent([generation](engine::SkeletonNode&, engine::SkeletonNode::Event e, const std::string&) {
            if (e == engine::SkeletonNode::Event::Complete) onMovementComplete(generation);
        });
        node->play("normal", 0);
    } else {
        // Without its animation the transition still covers for its second and then ends.
        t.completed = true;
    }
    st().transition = std::move(t);
    if (engine::Node* alert = alertLayer()) alert->addChild(node);
    // The delay runs on the transition node itself, so onMovementComplete can cancel it with
    // stopAllActions when the animation ends first.
    node->runAction(engine::Sequence::create(engine::DelayTime::create(1.0),
                                             engine::CallFunc::create([generation] { pauseStep(generation); })));
}

// The pointer is not owning: it is good only as long as the layer keeps the node, so it should be
// fetched anew and not stored.
engine::SkeletonNode* transition() { return st().transition.node.lock().get(); }

// --- pairs --------------------------------------------------------------------------------------

void initBaseScene(std::function<void()> callback) {
    clearScene();
    buildScene(Pair::Base);
    buildUI(Pair::Base);
    LoadingFrame_Hide();
    music(AudioManager::MUSIC_MAIN_UI);
    // When this function is itself running as a notAuto transition's callback, the dispatch
    // releases that transition from within.
    if (TutorialBridge::first()) EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
    TutorialBridge::init();
    if (callback) callback();
}

void initMainWorldScene() {
    clearScene();
    buildScene(Pair::MainWorld);
    buildUI(Pair::MainWorld);
    // Sent only after both halves are built, so that listeners living in the scene or the HUD are
    // there to receive it.
    EventManager::dispatchGameEvent(EventDefines::MAINWORLD_UPDATEPROCESS);
    music(AudioManager::MUSIC_MAIN_UI);
}

void initMainWorldCampaignScene() {
    clearScene();
    buildScene(Pair::MainWorldCampaign);
    buildUI(Pair::MainWorldCampaign);
    music(AudioManager::MUSIC_CHOOSE_CHECKPOINT_UI);
}

// The old screen stays current and keeps updating until the animation covers it, about a second
// later. On return from this function the battle pair is therefore normally not built yet, and
// work that needs it belongs in the callback.
void initMainBattleScene(std::function<void()> callback) {
    playBackMove(
        [callback = std::move(callback)] {
            clearScene();
            buildScene(Pair::MainBattle);
            // Runs between the two builds: the battle scene is already current, while the HUD's
            // factory has not been called yet.
            if (hooks().applyBattleSpeed) hooks().applyBattleSpeed();
            buildUI(Pair::MainBattle);
            // An empty hook counts as no arena, so the normal battle music plays.
            const bool arena = hooks().battleIsArena && hooks().battleIsArena();
            music(arena ? AudioManager::MUSIC_ARENA_UI : AudioManager::MUSIC_BATTLE_NORMAL_UI);
            AudioManager::playSound(AudioManager::SOUND_BATTLE_HUANJING, true);
            if (callback) callback();
        },
        false);
}

void initLoginScene() {
    clearScene();
    buildScene(Pair::Login);
    buildUI(Pair::Login);
    if (hooks().startLogin) hooks().startLogin();
}

void initLoadingScene() {
    clearScene();
    buildScene(Pair::Loading);
    buildUI(Pair::Loading);
}

void initCampBattleScene() {
    clearScene();
    buildScene(Pair::CampBattle);
    buildUI(Pair::CampBattle);
    music(AudioManager::MUSIC_CAMPBATTLE);
    LoadingFrame_Hide();
}

void initGlobalCampBattleScene() {
    clearScene();
    buildScene(Pair::GlobalCampBattle);
    buildUI(Pair::GlobalCampBattle);
    music(AudioManager::MUSIC_CAMPBATTLE);
    LoadingFrame_Hide();
}

ScreenObject* currentScene() { return st().currentScene.get(); }
ScreenObject* currentUI() { return st().currentUI.get(); }

// Only attaches what is already current. Without a scene layer the object remains current and is
// still updated, but it is not displayed.
void addScene() {
    State& s = st();
    engine::Node* l = sceneLayer();
    if (s.currentScene && s.currentScene->container() && l) l->addChild(s.currentScene->container());
}

void addUI() {
    State& s = st();
    engine::Node* l = uiLayer();
    if (s.currentUI && s.currentUI->container() && l) l->addChild(s.currentUI->container());
}

// Empties only the scene and ui layers. The transition and the touch cover hang on the alert
// layer, which is why they outlast a switch made behind them. The cached resources are released
// last, after the nodes of the old screens have been removed.
void clearScene() {
    State& s = st();
    // Moved out first: a clear that switches again must not find itself current.
    if (auto scene = std::move(s.currentScene)) scene->clear();
    // The scene object has already been destroyed by now, as its local pointer ends with the
    // statement above, so the HUD's clear() must not rely on it.
    if (auto ui = std::move(s.currentUI)) ui->clear();
    if (engine::Node* l = sceneLayer()) l->removeAllChildren();
    if (engine::Node* l = uiLayer()) l->removeAllChildren();
    FileManager::removeCacheList();
    if (hooks().clearRadio) hooks().clearRadio();
}

void rendScene() {
    State& s = st();
    // The update comes before the shake, so a shake started by the scene itself shows in the same
    // frame.
    if (s.currentScene) s.currentScene->update();
    if (!s.shaking) return;
    engine::Node* l = sceneLayer();
    if (s.shakeRemain > 0) {
        const ShakeRow row = shakeRow(s.shakeKind);
        // Turns the frames already played into a step from 1 to 4: left, right, up, down. For the
        // normal row of 8 frames, remain 8 gives 1, 7 gives 2, 6 gives 3, and 5 gives 0, which
        // becomes 4; then the cycle repeats. Each step sets an absolute offset, so nothing adds
        // up.
        int step = (row.shakeFrame - s.shakeRemain + 1) % 4;
        if (step == 0) step = 4;
        const float L = row.shakeLength;
        static constexpr engine::Vec2 kDir[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        if (l) l->setPosition(kDir[step - 1].x * L, kDir[step - 1].y * L);
        --s.shakeRemain;
        return;
    }
    // Reached one frame after the last offset, so a normal shake takes nine calls: eight offsets
    // and this return to the centre.
    s.shaking = false;
    if (l) l->setPosition(0, 0);
}

void rendUI() {
    if (st().currentUI) st().currentUI->update();
}

// Panels on the win layer and everything above stay visible, and the hidden screens continue to be
// updated.
void setSceneVisible(bool visible) {
    if (engine::Node* l = sceneLayer()) l->setVisible(visible);
    if (engine::Node* l = uiLayer()) l->setVisible(visible);
}

// A call during a shake restarts it with the new kind. The kind and the count are set together
// because rendScene subtracts the count from that kind's frame total, and a count from a longer
// row would make the step negative.
void sceneShake(int kind) {
    State& s = st();
    s.shaking = true;
    s.shakeKind = kind == SHAKE_HIGH ? SHAKE_HIGH : SHAKE_NORMAL;
    s.shakeRemain = shakeRow(s.shakeKind).shakeFrame;
}

bool isShaking() { return st().shaking; }

}  // namespace SceneSystem
