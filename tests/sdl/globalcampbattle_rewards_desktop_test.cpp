// The cross-server reward list as a player reaches it on the desktop: the whole client in a real
// window (software renderer on a private X server) against the in-process stand-in of the sample
// scenario during the cross-server window, the player of channel 3. The harbour's cross-server
// button asks to enter; the stand-in's battle centre refuses (code 2) and names the player's
// centre, the second bracket, so the lobby opens; its reward button opens the list. The saved frames show the
// list on the player's bracket and, after a click on the right arrow, on the next.

#include "HarbourDesktopEnv.h"

#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"
#include "globalcampbattle/GlobalCampBattleSystem.h"
#include "support/NodeCheck.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/List.h"


namespace {

class GlobalRewardsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    GlobalRewardsDesktopTest() : HarbourDesktopEnv("velmora-globalrewards") {}
    void adjustScenario(standin::Scenario& scenario) override {
        // Saturday 10 January 2026, 20:05 in the server's zone (+8): five minutes into the window.
        scenario.time = 1767744000 - 8 * 3600 + 3 * 86400 + 20 * 3600 + 5 * 60;
        scenario.player["channel"] = 3;
        scenario.player["level"] = 65;
        // The centre refuses the entry (code 2) and names the player's centre, the second bracket.
        scenario.raw["globalcampbattle"]["enter"] = 2;
        scenario.raw["globalcampbattle"]["centerid"] = 302;
        scenario.raw["globalcampbattle"]["rank"] = 7;
        scenario.raw["globalcampbattle"]["score"] = 850;
    }
};

TEST_F(GlobalRewardsDesktopTest, TheRewardListShowsThePlayersBracketAndPagesToTheNext) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(playUntil([ui] {
        engine::Node* b = ui->widget("topLeft", "btn_global_pacific");
        return b && b->isVisibleInTree();
    }, 30 * 10)) << "the harbour's cross-server button";
    play(10);
    click(ui->widget("topLeft", "btn_global_pacific/btn"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRankListPanel::instance() != nullptr && !LoadingFrame::overlay(); })) << "the lobby";
    play(20);
    engine::Node* top = GlobalCampBattleRankListPanel::getInstance()->getChild("top");
    click(toolkit::findWidget(toolkit::findWidget(top, "btn_charge"), "btn"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRewardListPanel::instance() != nullptr; })) << "the reward list";
    play(30);
    GlobalCampBattleRewardListPanel* screen = GlobalCampBattleRewardListPanel::instance();
    const sdltest::Picture rewards = shot("2-rewards.png");
    EXPECT_GT(changed(rewards, harbour, screen->layout()->cascadeBoundingBox(), 24), 30) << "the screen covers the harbour";
    ASSERT_NE(screen->list(), nullptr);
    EXPECT_NE(screen->list()->getItemAt(4), nullptr) << "the fourth tier";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the reward list";

    click(screen->getChild("rightBtn"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRewardListPanel::page() == 3; })) << "the next bracket";
    play(10);
    const sdltest::Picture next = shot("3-next-bracket.png");
    EXPECT_GT(changed(next, rewards, screen->getChild("txt_currentLevel")->cascadeBoundingBox(), 24), 5) << "the bracket shown";
    EXPECT_GT(changed(next, rewards, screen->getChild("huadong")->cascadeBoundingBox(), 24), 0) << "its tiers";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the last bracket";
    click(screen->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return GlobalCampBattleRewardListPanel::instance() == nullptr; }));
}

}  // namespace
