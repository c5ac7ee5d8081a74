// The HUDs on a 4:3 screen (1024 by 768: design 952.32 by 714.24): their corner groups stand
// within the art height, 320 above and below the centre, and at the display's left and right
// edges; the world map's close button keeps its 45 points from the top of that usable screen.

#include "client_env.h"

#include "campaign/MainWorldUI.h"
#include "frame/ScreenRule.h"

namespace {

class FourThreeScreenTest : public clienttest::ClientTest {
protected:
    void beforeLaunch() override {
        ClientTest::beforeLaunch();
        engine::Director::instance().setFrameSize({1024, 768});  // the launch applies the screen rule
    }
    void TearDown() override {
        ClientTest::TearDown();
        Config::applyScreenRule();  // the director is back at its default frame
    }
    static constexpr float kRight = 952.32f / 2;
    static void expectAt(engine::Node* n, float x, float y) {
        ASSERT_NE(n, nullptr);
        EXPECT_NEAR(n->position().x, x, 0.01) << n->name();
        EXPECT_NEAR(n->position().y, y, 0.01) << n->name();
    }
};

TEST_F(FourThreeScreenTest, TheHomeHudAndTheWorldMapStandWithinTheArtHeight) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_TRUE(Config::CONFIG_4_3());
    auto* home = SceneSystem::currentUIAs<BaseUI>()->root();
    expectAt(home->getChild("topLeft"), -kRight, 320);
    expectAt(home->getChild("topRight"), kRight, 310);  // the home HUD lowers it 10 more
    expectAt(home->getChild("bottomLeft"), -kRight, -320);
    expectAt(home->getChild("bottomRight"), kRight, -320);

    tap(hud("bottomRight", "btn_campaign/btn_campaign"));
    ASSERT_TRUE(playUntil([this] { return named("mapButton") != nullptr; })) << "the campaign map";
    play(10);
    tap(named("mapButton"));
    ASSERT_TRUE(playUntil([] { return SceneSystem::currentUIAs<MainWorldUI>() != nullptr; })) << "the world map";
    expectAt(SceneSystem::currentUIAs<MainWorldUI>()->closeBtn(), kRight - 45, 320 - 45);
}

TEST_F(FourThreeScreenTest, TheBattleHudStandsWithinTheArtHeight) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openStageList());
    ASSERT_NO_FATAL_FAILURE(fightStage(100101));
    ASSERT_TRUE(playUntil([] { return battleHud() != nullptr; }));
    auto* root = battleHud()->root();
    expectAt(root->getChild("topLeft"), -kRight, 320);
    expectAt(root->getChild("topRight"), kRight, 320);
    expectAt(root->getChild("bottomLeft"), -kRight, -320);
    expectAt(root->getChild("bottomRight"), kRight, -320);
}

}  // namespace
