// The Christmas wish tree and treasure as a player reaches them on the desktop: the whole client
// in a real window (software renderer on a private X server) against the in-process stand-in of
// the sample scenario with only the two Christmas events switched on. Mouse clicks posted to the
// window fold out the harbour's activity strip and open each screen; a wish runs to its result;
// the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "player/ItemsShowPanel.h"
#include "timedevents/ChristmasTreasurePanel.h"
#include "timedevents/ChristmasTreePanel.h"
#include "toolkit/LoadingFrame.h"

#include <string>

namespace {

class ChristmasDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ChristmasDesktopTest() : HarbourDesktopEnv("velmora-christmas") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.raw["switches"] = nlohmann::json::array(
            {{{"index", 18}, {"enable", true}, {"start", 0}, {"end", 2000000000}, {"para", "20|180|850|0|0|70006"}},
             {{"index", 19}, {"enable", true}, {"start", 0}, {"end", 2000000000}}});
    }
    void closeAll() {
        BasePanel::CloseAllPanel();
        play(15);
    }
};

TEST_F(ChristmasDesktopTest, ThePlayerReachesTheWishTreeAndTheTreasureFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);
    play(40);  // the switches come after the player record
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The wish tree, and one free wish to its popup.
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_christmasTree"));
    ASSERT_TRUE(playUntil([] { return ChristmasTreePanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the wish tree";
    play(40);
    const sdltest::Picture tree = shot("2-wish-tree.png");
    EXPECT_EQ(sdltest::clearedSamples(tree, 1136, 640), 0);
    EXPECT_GT(changed(tree, harbour, ChristmasTreePanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    click(toolkit::findWidget(ChristmasTreePanel::instance()->getChild("wish1"), "btn"));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; }, 30 * 10)) << "the wish's popup";
    play(20);
    const sdltest::Picture wished = shot("3-wish-result.png");
    EXPECT_GT(changed(wished, tree, BagChestOpenPanel::instance()->layout()->cascadeBoundingBox(), 20), 30);
    closeAll();

    // The treasure exchange.
    ASSERT_NO_FATAL_FAILURE(clickEventIcon("btn_christmasTreature"));
    ASSERT_TRUE(playUntil([] { return ChristmasTreasurePanel::instance() != nullptr && !LoadingFrame::overlay(); }))
        << "the treasure";
    play(40);
    const sdltest::Picture treasure = shot("4-treasure.png");
    EXPECT_EQ(sdltest::clearedSamples(treasure, 1136, 640), 0);
    EXPECT_GT(changed(treasure, harbour, ChristmasTreasurePanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
}

}  // namespace
