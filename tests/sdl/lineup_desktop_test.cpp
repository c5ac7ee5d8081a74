// The fleet line-up as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario. Mouse clicks posted to the window take the player from the login
// to the harbour, onto the fleet button, through the slots and into the formation view, then to
// another player's fleet; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "engine/Widgets.h"
#include "harbour/BaseUI.h"
#include "lineup/FormationPanel.h"
#include "lineup/MarinePanel.h"
#include "lineup/MarineSystem.h"
#include "ships/ShipChangePanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"

namespace {

class LineupDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    LineupDesktopTest() : HarbourDesktopEnv("velmora-lineup") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 35; }
};

TEST_F(LineupDesktopTest, ThePlayerOpensTheFleetFromTheHarbourAndArrangesItsFormation) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    ASSERT_NE(ui, nullptr);

    // The fleet button: the lists come from the stand-in and the fleet list opens the line-up.
    click(ui->widget("bottomRight", "btn_marine/btn_marine"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the line-up";
    play(30);
    MarinePanel* lineup = MarinePanel::instance();
    ASSERT_NE(lineup->entryOf(1), nullptr);
    EXPECT_EQ(lineup->entryOf(1)->shipdata->serverData.id(), "501");
    EXPECT_EQ(lineup->entryOf(2)->shipdata->serverData.id(), "503");
    EXPECT_EQ(lineup->usableSlots(), 8);
    const sdltest::Picture first = shot("2-lineup.png");
    EXPECT_EQ(sdltest::clearedSamples(first, 1136, 640), 0);
    EXPECT_GT(changed(first, harbour, lineup->layout()->cascadeBoundingBox(), 24), 20) << "the line-up covers the harbour";

    // The second slot of the strip: its card comes into the pager.
    click(lineup->slotEntry(2));
    ASSERT_TRUE(playUntil([&] { return lineup->currentSlot() == 2; }));
    play(15);
    shot("3-slot-2.png");
    EXPECT_NEAR(lineup->pager()->position().y, MarinePanel::PAGE, 1);

    // An empty slot opens the ship choice for the first empty slot.
    click(lineup->slotEntry(4));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() != nullptr; })) << "the ship choice";
    EXPECT_EQ(ShipChangePanel::instance()->slot(), 3);
    play(10);
    shot("4-choice.png");
    click(ShipChangePanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return ShipChangePanel::instance() == nullptr; }));

    // The formation view, drawn on the stand-in's saved line-up.
    click(toolkit::findWidget(lineup->getChild("btn_formation"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return FormationPanel::isDrawn(); })) << "the formation view";
    play(15);
    const sdltest::Picture formation = shot("5-formation.png");
    EXPECT_EQ(sdltest::clearedSamples(formation, 1136, 640), 0);
    EXPECT_GT(changed(formation, first, lineup->layout()->cascadeBoundingBox(), 24), 40) << "the formation view replaces the pager";
    EXPECT_FALSE(lineup->pager()->isVisibleInTree());

    click(lineup->getChild("top"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr; }));
    EXPECT_FALSE(FormationPanel::isDrawn());

    // Another player's fleet, as the stand-in scouts it: the line-up screen on its three ships.
    MarineSystem::viewOtherPlayer("20000017");
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() != nullptr; })) << "the viewed fleet";
    play(30);
    MarinePanel* view = MarinePanel::instance();
    EXPECT_TRUE(view->viewed());
    EXPECT_EQ(view->cards().size(), 3u);
    const sdltest::Picture viewed = shot("6-other-fleet.png");
    EXPECT_EQ(sdltest::clearedSamples(viewed, 1136, 640), 0);
    EXPECT_GT(changed(viewed, harbour, view->layout()->cascadeBoundingBox(), 24), 20) << "the view covers the harbour";
    click(view->getChild("top"));
    ASSERT_TRUE(playUntil([] { return MarinePanel::instance() == nullptr; }));
}

}  // namespace
