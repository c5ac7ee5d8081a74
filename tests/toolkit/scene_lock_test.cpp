/*
 * Checks two things SceneSystem keeps for the whole screen: the touch lock and the shake of the
 * scene layer. The lock shows as a single child of the alert layer and falls at the first unlock,
 * however often it was set. A shake moves on by one offset with each rendScene call, so the tests
 * step it by hand and read the layer's position after each step.
 */
#include "support/ScreenEnv.h"

#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"

#include <gtest/gtest.h>

namespace {

using SceneLockTest = testsupport::ScreenEnv;

TEST_F(SceneLockTest, TheLockIsOneSwitchNotACounter) {
    SceneSystem::setAllTouchEnable(true);
    EXPECT_FALSE(SceneSystem::isLock());
    SceneSystem::setAllTouchEnable(false);
    SceneSystem::setAllTouchEnable(false);
    EXPECT_EQ(SceneSystem::alertLayer()->childrenCount(), 1u);
    SceneSystem::setAllTouchEnable(true);
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_EQ(SceneSystem::alertLayer()->childrenCount(), 0u);
    // The second lock call is logged as well, although it adds no second child.
    EXPECT_EQ(platform::Log::count("===========AllTouch:false"), 2);
}

// A request's lock has no time-out of its own: it stays until the busy overlay's hide, which
// every reply handler and the auth answer of a reconnect run, lowers it.
TEST_F(SceneLockTest, ALockStaysUntilTheOverlaysHideLowersIt) {
    SceneSystem::setAllTouchEnable(false);
    seconds(60);
    EXPECT_TRUE(SceneSystem::isLock());
    LoadingFrame_Hide();
    // The hide takes effect only after its delay, so the wait goes a little past it.
    seconds(LoadingFrame::HIDE_DELAY + 0.1);
    EXPECT_FALSE(SceneSystem::isLock());
}

TEST_F(SceneLockTest, ShakeMovesOnlyTheSceneLayerAndComesToRest) {
    struct Case {
        int kind;
        std::vector<engine::Vec2> positions;
    };
    const std::vector<Case> cases = {
        {SceneSystem::SHAKE_NORMAL, {{-2, 0}, {2, 0}, {0, 2}, {0, -2}, {-2, 0}, {2, 0}, {0, 2}, {0, -2}, {0, 0}}},
        {SceneSystem::SHAKE_HIGH,
         {{-3, 0}, {3, 0}, {0, 3}, {0, -3}, {-3, 0}, {3, 0}, {0, 3}, {0, -3},
          {-3, 0}, {3, 0}, {0, 3}, {0, -3}, {-3, 0}, {3, 0}, {0, 3}, {0, -3}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SceneSystem::sceneShake(c.kind);
        // One offset per frame, ending at zero: 9 frames for the normal shake, 17 for the high
        // one.
        for (size_t i = 0; i < c.positions.size(); ++i) {
            SceneSystem::rendScene();
            const engine::Vec2 p = SceneSystem::sceneLayer()->position();
            EXPECT_EQ(p.x, c.positions[i].x) << "kind " << c.kind << " frame " << i + 1;
            EXPECT_EQ(p.y, c.positions[i].y) << "kind " << c.kind << " frame " << i + 1;
        }
        EXPECT_FALSE(SceneSystem::isShaking());
        EXPECT_EQ(SceneSystem::uiLayer()->position().x, 0);
    }
}

TEST_F(SceneLockTest, AHighShakeRestartsARunningOne) {
    SceneSystem::sceneShake();
    for (int i = 0; i < 5; ++i) SceneSystem::rendScene();
    SceneSystem::sceneShake(SceneSystem::SHAKE_HIGH);
    int moved = 0;
    while (SceneSystem::isShaking()) {
        SceneSystem::rendScene();
        if (SceneSystem::sceneLayer()->position().x != 0 || SceneSystem::sceneLayer()->position().y != 0) ++moved;
    }
    // A high shake has 16 moved frames before its final zero. Had it been queued behind the normal
    // one, the 3 frames left of that would make 19.
    EXPECT_EQ(moved, 16);
}

}  // namespace
