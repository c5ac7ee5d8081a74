/*
 * Follows a change of screen, in which SceneSystem replaces a pair of objects, one on the scene
 * layer and one on the UI layer, built by the factories given to setPair. The fixture registers
 * probes that count their updates and clears. A plain switch replaces the pair at once; one with a
 * transition locks touches, does its work once the screen is covered, and unlocks at the end. A
 * paused transition stays covered until SCENE_SWITCH comes or its wait limit runs out.
 */
#include "support/ScreenEnv.h"

#include "engine/Director.h"
#include "engine/Widgets.h"
#include "frame/EventDefines.h"
#include "frame/EventManager.h"
#include "frame/MainSystem.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

namespace {

// Held by the fixture and not by the probe, so that the numbers can still be read after a switch
// has replaced the probe.
struct Counts {
    int updates = 0, clears = 0;
};

// A scene or HUD object that counts its calls and holds one tappable button.
class Probe : public SceneSystem::ScreenObject {
public:
    Probe(Counts& c, const char* name) : m_c(c) {
        m_container->setName(name);
        button = engine::Button::create("#probe.png");
        button->setContentSize({100, 100});
        button->onClicked([this](engine::Button&) { ++taps; });
        m_container->addChild(button);
    }
    void update() override { ++m_c.updates; }
    void clear() override {
        ++m_c.clears;
        ScreenObject::clear();
    }
    std::shared_ptr<engine::Button> button;
    int taps = 0;

private:
    Counts& m_c;
};

class SceneSwitchTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        // The factories run at a switch, not here, and each run makes a new probe. Successive
        // probes of one pair write to the same counters, so the numbers add up across switches.
        // The flag is captured by value because it ends with the loop round.
        for (auto pair : {SceneSystem::Pair::Base, SceneSystem::Pair::MainBattle}) {
            const bool base = pair == SceneSystem::Pair::Base;
            SceneSystem::setPair(
                pair, [this, base] { return std::make_unique<Probe>(base ? baseScene : battleScene, base ? "base" : "battle"); },
                [this, base] { return std::make_unique<Probe>(base ? baseUI : battleUI, base ? "base_ui" : "battle_ui"); });
        }
    }
    // Joins the names of a layer's children in order, so a comparison with one name also proves
    // that nothing else is on the layer.
    static std::string layerHolds(engine::Node* layer) {
        std::string out;
        for (const auto& c : layer->children()) out += c->name() + ";";
        return out;
    }
    Counts baseScene, baseUI, battleScene, battleUI;
};

TEST_F(SceneSwitchTest, SwitchWithoutTransitionReplacesThePairAndItsLayers) {
    int callbackRuns = 0;
    SceneSystem::initBaseScene([&] { ++callbackRuns; });
    EXPECT_EQ(layerHolds(SceneSystem::sceneLayer()), "base;");
    EXPECT_EQ(layerHolds(SceneSystem::uiLayer()), "base_ui;");
    EXPECT_EQ(callbackRuns, 1);
    EXPECT_FALSE(SceneSystem::isLock());

    SceneSystem::rendScene();
    SceneSystem::rendUI();
    SceneSystem::rendUI();
    // Each of the two calls steps only its own half of the pair, so the counts differ.
    EXPECT_EQ(baseScene.updates, 1);
    EXPECT_EQ(baseUI.updates, 2);

    // BASE_ENTER opens a fresh harbour: the old pair is cleared first.
    EventManager::dispatchGameEvent(EventDefines::BASE_ENTER);
    EXPECT_EQ(baseScene.clears, 1);
    EXPECT_EQ(baseUI.clears, 1);
    EXPECT_EQ(layerHolds(SceneSystem::sceneLayer()), "base;");
}

TEST_F(SceneSwitchTest, BattleSwitchBuildsBehindTheTransitionWithTouchesLocked) {
    SceneSystem::initBaseScene();
    // This pointer is good only until the battle pair replaces the harbour, so its tap count is
    // read before that.
    auto* harbour = dynamic_cast<Probe*>(SceneSystem::currentScene());
    ASSERT_NE(harbour, nullptr);
    const engine::Vec2 onButton = centreOf(harbour->button.get());

    SceneSystem::initMainBattleScene();
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_TRUE(SceneSystem::checkSceneIsLock());
    tapAt(onButton);
    EXPECT_EQ(harbour->taps, 0);

    // The old pair must still stand after 29 frames and the new one must be there after 31, so the
    // exchange falls on one of the two frames between.
    frames(29);
    EXPECT_EQ(battleScene.clears + battleScene.updates, 0);
    EXPECT_EQ(layerHolds(SceneSystem::sceneLayer()), "base;");
    frames(2);
    EXPECT_EQ(layerHolds(SceneSystem::sceneLayer()), "battle;");
    EXPECT_EQ(layerHolds(SceneSystem::uiLayer()), "battle_ui;");
    EXPECT_EQ(baseScene.clears, 1);
    // The transition has no movement of its own here, so it ends once the pair is built.
    frames(1);
    EXPECT_FALSE(SceneSystem::checkSceneIsLock());
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(SceneSwitchTest, PausedTransitionWaitsForSceneSwitch) {
    int covered = 0;
    SceneSystem::playBackMove([&] { ++covered; }, true);
    seconds(1.1);
    EXPECT_EQ(covered, 1);
    // Time alone does not end a paused transition here: its callback has run, yet the lock stays.
    seconds(10);
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_TRUE(SceneSystem::checkSceneIsLock());
    // The busy overlay's hide must leave the lock to the transition.
    LoadingFrame_Hide();
    // Outside a transition this hide would lower the lock after its delay; the second gives it
    // time to do so wrongly.
    seconds(1);
    EXPECT_TRUE(SceneSystem::isLock());

    EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH);
    frames(1);
    EXPECT_FALSE(SceneSystem::checkSceneIsLock());
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(SceneSwitchTest, SwitchStartEventAndAMissingSceneSwitchDoNotFreezeTheScreen) {
    int covered = 0;
    // The event carries the same callback and pause flag that playBackMove takes, so this
    // transition waits for SCENE_SWITCH too.
    EventManager::dispatchGameEvent(EventDefines::SCENE_SWITCH_START,
                                    SceneSystem::SwitchStart{[&] { ++covered; }, true});
    seconds(1.1);
    EXPECT_EQ(covered, 1);
    EXPECT_TRUE(SceneSystem::isLock());
    // No SCENE_SWITCH is sent, so the limit has to end the wait, and the log line records that it
    // did.
    seconds(SceneSystem::TRANSITION_WAIT_LIMIT);
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_TRUE(logged("no SCENE_SWITCH came"));
}

TEST_F(SceneSwitchTest, StackedPanelsSurviveASwitchUnstackedOnesGo) {
    struct Stacked : BasePanel {
        Stacked() : BasePanel("alert_frame") {}
    };
    struct Lite : BasePanelLite {
        Lite() : BasePanelLite("alert_frame") {}
    };
    MainSystem::setInited(true);  // in the game: panels take a snapshot
    SceneSystem::initBaseScene();
    auto* stacked = new Stacked();
    auto* lite = new Lite();
    EXPECT_TRUE(lite->isOpen());
    SceneSystem::initBaseScene();
    EXPECT_EQ(BasePanel::topPanel(), stacked);
    // The stacked panel keeps its snapshot through the switch, so the new scene layer stays hidden
    // until that panel closes.
    EXPECT_NE(BasePanel::snapshot(), nullptr);
    EXPECT_FALSE(SceneSystem::sceneLayer()->isVisible());
    EXPECT_FALSE(lite->isOpen());
    // The unstacked panel went with the old pair, leaving only the new HUD object on the layer.
    EXPECT_EQ(layerHolds(SceneSystem::uiLayer()), "base_ui;");
    stacked->closePanel();
    EXPECT_TRUE(SceneSystem::sceneLayer()->isVisible());
    frames(1);
}

}  // namespace
