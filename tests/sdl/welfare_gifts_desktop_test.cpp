// The limited war as a new player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in of the sample
// scenario, the player in the first days after registration with goals completed. A click on the
// harbour's activity strip opens the goals; a claim opens the reward popup; the saved frames show
// both.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "toolkit/LoadingFrame.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/LimitWarPanel.h"

#include <string>

namespace {

class WelfareGiftsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    WelfareGiftsDesktopTest() : HarbourDesktopEnv("velmora-welfare-gifts") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["regdaycount"] = 2;
        scenario.raw["player"]["regdaycount"] = 2;
        scenario.raw["limitwar"] = {{"completed", {1, 2, 3}}, {"received", {1}}};
    }
};

TEST_F(WelfareGiftsDesktopTest, ThePlayerReachesTheLimitedWarFromTheHarbourAndClaimsAGoal) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    play(40);
    const sdltest::Picture harbour = shot("1-harbour.png");

    engine::Node* button = ui->widget("topLeft", "btn_limitwar/btn_war");
    ASSERT_NE(button, nullptr);
    if (!button->isVisibleInTree()) {
        click(ui->widget("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    ASSERT_TRUE(button->isVisibleInTree());
    click(button);
    ASSERT_TRUE(playUntil([] { return LimitWarPanel::instance() != nullptr; })) << "the goals";
    play(20);
    const sdltest::Picture goals = shot("2-limit-war.png");
    EXPECT_EQ(sdltest::clearedSamples(goals, 1136, 640), 0);
    EXPECT_GT(changed(goals, harbour, LimitWarPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);

    List* list = LimitWarPanel::instance()->list();
    ASSERT_NE(list, nullptr);
    ListItem* second = list->getItemAt(2);
    ASSERT_NE(second, nullptr);
    click(toolkit::findWidget(toolkit::findWidget(second->view().get(), "btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the goal's gift";
    play(20);
    const sdltest::Picture gift = shot("3-limit-war-gift.png");
    EXPECT_GT(changed(gift, goals, ActivityShowPanel::instance()->layout()->cascadeBoundingBox(), 20), 30);
}

}  // namespace
