/*
 * Checks what the world map scene draws for an area and a list of won campaigns. The fixture
 * registers the scene before each test, and a test puts empty sprite frames into the shared cache
 * to decide which pictures can be found.
 */
#include "campaign/MainWorldScene.h"
#include "campaign/MainWorldSystem.h"
#include "campaign/MainWorldUI.h"

#include "engine/SpriteFrameCache.h"
#include "support/ScreenEnv.h"

#include <gtest/gtest.h>

namespace {

class WorldMapTest : public testsupport::ScreenEnv {
protected:
    void SetUp() override {
        ScreenEnv::SetUp();
        MainWorldScene::load();
        MainWorldScene::registerPair();
    }
    static void addFrame(const std::string& name) {
        auto f = std::make_shared<engine::SpriteFrame>();
        f->name = name + ".png";
        f->originalSize = {10, 10};
        f->rect = {0, 0, 10, 10};
        engine::SpriteFrameCache::instance().addSpriteFrame(f);
    }
};

TEST_F(WorldMapTest, ShowsTheAreaFlashingAndOnlyMarksWithFrames) {
    addFrame("area_10");
    for (int c = 1; c <= 30; ++c) addFrame("chapter_win_" + std::to_string(c));
    SceneSystem::initMainWorldScene();
    auto* scene = MainWorldScene::shown();
    ASSERT_NE(scene, nullptr);

    std::vector<int> won;
    for (int c = 1; c <= 30; ++c) won.push_back(c);
    won.push_back(77);  // no frame for it
    scene->updateProcess(10, won);

    ASSERT_NE(scene->areaPicture(), nullptr);
    // 31 campaigns go in; two fall on the unmarked positions, counted from 0, and 77 has no frame:
    // 31 - 2 - 1 = 28.
    EXPECT_EQ(scene->campaignList().size(), 28u);  // list positions 14 and 29 get no mark
    seconds(2.0);
    // The picture is nearly gone after two seconds and nearly opaque a second later; the bounds
    // leave room for frame steps.
    EXPECT_LT(scene->areaPicture()->opacity(), 10);
    seconds(1.0);
    EXPECT_GT(scene->areaPicture()->opacity(), 245);
}

TEST_F(WorldMapTest, NoWonCampaignAndNoAreaFrameShowTheBackgroundOnly) {
    SceneSystem::initMainWorldScene();
    auto* scene = MainWorldScene::shown();
    ASSERT_NE(scene, nullptr);
    // The frame cache is shared, so this uses area 11, for which no test here adds a frame.
    scene->updateProcess(11, {});
    EXPECT_EQ(scene->areaPicture(), nullptr);
    EXPECT_TRUE(scene->campaignList().empty());
    EXPECT_EQ(scene->container()->childrenCount(), 1u);
}

}  // namespace
