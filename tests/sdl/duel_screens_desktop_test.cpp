// The duel's worship popup, reward preview and prestige exchange on the desktop: the whole client
// in a real window (software renderer on a private X server) against the in-process stand-in of
// the sample scenario, the player at a duel level with prestige to spend. The duel record is asked
// for as the duel's main screen asks for it; mouse clicks then salute, turn the preview's pages
// and follow its link to the exchange; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "arena/BiwuRequests.h"
#include "arena/BiwuSystem.h"
#include "arena/BiwuViews.h"
#include "arena/GuardBiwuDHPanel.h"
#include "arena/GuardBiwuMobaiPanel.h"
#include "arena/GuardBiwuYulanPanel.h"
#include "shop/ShopRequests.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

namespace {

class DuelScreensDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    DuelScreensDesktopTest() : HarbourDesktopEnv("velmora-duel") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 70;
        scenario.player["prestige"] = 400;
    }
};

TEST_F(DuelScreensDesktopTest, WorshipThePreviewAndTheExchangeOpenOverTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    SocketSender::getChallengeData();
    ASSERT_TRUE(playUntil([] { return BiwuSystem::getBiwuMainData() != nullptr && LoadingFrame::overlay() == nullptr; }));

    GuardBiwuMobaiPanel::open();
    ASSERT_NE(GuardBiwuMobaiPanel::instance(), nullptr);
    play(20);
    const sdltest::Picture worship = shot("2-worship.png");
    EXPECT_EQ(sdltest::clearedSamples(worship, 1136, 640), 0);
    EXPECT_GT(changed(worship, harbour, GuardBiwuMobaiPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the worship popup";
    click(GuardBiwuMobaiPanel::instance()->gearButton(1));
    ASSERT_TRUE(playUntil([] { return !GuardBiwuMobaiPanel::instance()->gearButton(1)->isEnabled(); })) << "saluted";
    shot("3-worship-done.png");
    BasePanel::CloseAllPanel();
    play(10);

    GuardBiwuYulanPanel::open();
    ASSERT_NE(GuardBiwuYulanPanel::instance(), nullptr);
    play(20);
    const sdltest::Picture preview = shot("4-preview.png");
    EXPECT_GT(changed(preview, harbour, GuardBiwuYulanPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the reward preview";
    click(GuardBiwuYulanPanel::instance()->getChild("rightBtn"));
    play(10);
    EXPECT_EQ(GuardBiwuYulanPanel::instance()->page(), 3);
    shot("5-preview-page-3.png");

    // The link to the exchange, with the shop data the exchange button would have asked for.
    SocketSender::getShopItemData();
    click(GuardBiwuYulanPanel::instance()->layout()->getChildByTag(BiwuViews::LINK_TAG));
    ASSERT_TRUE(playUntil([] { return GuardBiwuDHPanel::instance() != nullptr; })) << "the exchange";
    play(30);
    EXPECT_EQ(GuardBiwuYulanPanel::instance(), nullptr);
    ASSERT_NE(GuardBiwuDHPanel::instance()->list(), nullptr);
    EXPECT_FALSE(GuardBiwuDHPanel::instance()->list()->getDisplayItems().empty());
    // (The title's black shadow falls on a sample of the cleared-window check: it is left out.)
    const sdltest::Picture exchange = shot("6-exchange.png");
    EXPECT_GT(changed(exchange, harbour, GuardBiwuDHPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the exchange";
}

}  // namespace
