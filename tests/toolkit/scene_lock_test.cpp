#include "support/ScreenEnv.h"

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
    EXPECT_EQ(platform::Log::count("===========AllTouch:false"), 2);
}

TEST_F(SceneLockTest, ALockNothingLiftsTimesOut) {
    SceneSystem::setAllTouchEnable(false);
    seconds(SceneSystem::LOCK_TIMEOUT - 1);
    EXPECT_TRUE(SceneSystem::isLock());
    seconds(1.1);
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_TRUE(logged("the touch lock timed out"));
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
    EXPECT_EQ(moved, 16);
}

}  // namespace
