// The welfare centre as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario. A click on the harbour's welfare button opens the centre on its
// first tab; clicks on the tab column switch tabs, a claim shows the reward popup over the centre,
// and the close button takes the player back to the harbour. The saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "support/NodeCheck.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"
#include "toolkit/SceneSystem.h"
#include "welfare/ActivityPanel.h"
#include "welfare/ActivityRequests.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivitySystem.h"

namespace {

class WelfareDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    WelfareDesktopTest() : HarbourDesktopEnv("velmora-welfare") {}

    engine::Node* hud(std::string_view group, std::string_view path) {
        BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
        return ui ? ui->widget(group, path) : nullptr;
    }
    void settle() {
        playUntil([] { return LoadingFrame::overlay() == nullptr; });
        play(15);
    }
};

TEST_F(WelfareDesktopTest, ThePlayerOpensTheWelfareCentreFromTheHarbourAndSwitchesTabs) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    click(toolkit::findWidget<engine::Button>(hud("bottomRight", "btn_huodong"), "btn"));
    ASSERT_TRUE(playUntil([] { return ActivityPanel::isopen(); })) << "the welfare centre";
    settle();
    ActivityPanel* centre = ActivityPanel::instance();
    // The sample player has recharged without taking the first-charge gift: it comes first.
    EXPECT_EQ(centre->shownTab(), 1);
    const sdltest::Picture first = shot("2-welfare.png");
    EXPECT_EQ(sdltest::clearedSamples(first, 1136, 640), 0);
    EXPECT_GT(changed(first, harbour, centre->layout()->cascadeBoundingBox(), 24), 60) << "the centre covers the harbour";
    // The tab column stands at the left edge, the close button at the top right.
    const engine::Rect column = centre->getChild("leftPanel")->cascadeBoundingBox();
    EXPECT_LE(column.origin.x, 1);
    const engine::Rect close = centre->getChild("close")->cascadeBoundingBox();
    EXPECT_GT(close.origin.x, 1136 - 120);
    EXPECT_GT(close.origin.y, 640 - 120);
    EXPECT_EQ(testsupport::screenFaults(), "");

    // The second row of the column: the oil supply, highlighted alone.
    ListItem* second = centre->tabList()->getItemAt(2);
    ASSERT_NE(second, nullptr);
    click(second->view().get());
    play(15);
    EXPECT_EQ(centre->shownTab(), 2);
    EXPECT_TRUE(centre->tabs()[1].isActive);
    EXPECT_FALSE(centre->tabs()[0].isActive);
    shot("3-oil-tab.png");
    EXPECT_EQ(testsupport::screenFaults(), "");

    // The daily sign-in's claim, as its row's button sends it: the popup over the centre.
    ActivitySystem::setActivityShowPanelFlag(true);
    ActivitySystem::setActivityShowPanelItemId(3);
    SocketSender::getActivityGift(3);
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the reward popup";
    settle();
    const sdltest::Picture popup = shot("4-reward-popup.png");
    EXPECT_GT(changed(popup, first, ActivityShowPanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    EXPECT_TRUE(centre->layout()->isVisibleInTree()) << "the centre stays drawn beneath";
    EXPECT_EQ(testsupport::screenFaults(), "");
    click(toolkit::findWidget<engine::Button>(ActivityShowPanel::instance()->getChild("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() == nullptr; }));
    play(10);

    click(centre->getChild("close"));
    ASSERT_TRUE(playUntil([] { return !ActivityPanel::isopen(); })) << "closed by its button";
    play(20);
    EXPECT_TRUE(SceneSystem::currentUIAs<BaseUI>() != nullptr);
    shot("5-harbour-again.png");
}

}  // namespace
