// Plunder as a player reaches it on the desktop: the whole client in a real window (software
// renderer on a private X server) against the in-process stand-in game server and web service of
// the sample scenario, the player raised to level 40. Mouse clicks take the player from the
// harbour's challenge button to the hub, from its plunder card to the plunder screen, to the popup
// of the missing piece, to the targets offered for it and to the results of ten raids on one;
// the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "arena/ActiveGamePanel.h"
#include "arena/PlunderFightPanel.h"
#include "arena/PlunderOpenTen.h"
#include "arena/PlunderPanel.h"
#include "arena/PlunderPopups.h"
#include "support/NodeCheck.h"
#include "toolkit/List.h"
#include "toolkit/LoadingFrame.h"

#include <algorithm>

namespace {

class PlunderDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    PlunderDesktopTest() : HarbourDesktopEnv("velmora-plunder") {}
    void adjustScenario(standin::Scenario& scenario) override { scenario.player["level"] = 40; }
};

TEST_F(PlunderDesktopTest, ThePlunderScreenItsPiecePopupAndTheTargetsOpenFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    click(ui->widget("bottomRight", "btn_ship/btn"));
    ASSERT_TRUE(playUntil([] { return ActiveGamePanel::instance() != nullptr; })) << "the hub";
    play(15);
    const sdltest::Picture hub = shot("1-hub.png");

    // The plunder card: the piece list, then the plunder screen on the first part of type 1.
    click(toolkit::findWidget(ActiveGamePanel::instance()->cardNode(ActiveGamePanel::Card::Plunder), "liteBack"));
    ASSERT_TRUE(playUntil([] { return PlunderPanel::instance() != nullptr && LoadingFrame::overlay() == nullptr; }))
        << "the plunder screen";
    play(30);
    PlunderPanel* plunder = PlunderPanel::instance();
    ASSERT_EQ(plunder->framedPart(), 6);
    ASSERT_NE(plunder->list(), nullptr);
    EXPECT_EQ(plunder->list()->getDisplayItems().size(), 2u);
    const sdltest::Picture screen = shot("2-plunder.png");
    EXPECT_EQ(sdltest::clearedSamples(screen, 1136, 640), 0);
    EXPECT_GT(changed(screen, hub, plunder->layout()->cascadeBoundingBox(), 24), 60) << "the plunder screen covers the hub";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the plunder screen";

    // The missing piece's slot: its popup over the screen.
    const auto& pieces = plunder->slotPieces();
    const auto missing = std::find(pieces.begin(), pieces.end(), 100604);
    ASSERT_NE(missing, pieces.end());
    engine::Node* slot = toolkit::findWidget(plunder->getChild("piece_kongjian"),
                                             "piece_" + std::to_string(missing - pieces.begin() + 1));
    click(toolkit::findWidget(slot, "bg"));
    ASSERT_TRUE(playUntil([] { return PlunderMessagePanel::instance() != nullptr; })) << "the piece popup";
    play(15);
    PlunderMessagePanel* popup = PlunderMessagePanel::instance();
    const sdltest::Picture piece = shot("3-piece.png");
    EXPECT_EQ(sdltest::clearedSamples(piece, 1136, 640), 0);
    EXPECT_GT(changed(piece, screen, popup->layout()->cascadeBoundingBox(), 24), 40) << "the popup over the screen";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the piece popup";

    // Its raid button: the targets for the piece.
    click(toolkit::findWidget<engine::Button>(popup->getChild("btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return PlunderFightPanel::isOpen() != nullptr && LoadingFrame::overlay() == nullptr; }))
        << "the targets";
    play(30);
    PlunderFightPanel* targets = PlunderFightPanel::isOpen();
    ASSERT_NE(targets->list(), nullptr);
    EXPECT_EQ(targets->list()->getDisplayItems().size(), 3u);
    const sdltest::Picture list = shot("4-targets.png");
    EXPECT_EQ(sdltest::clearedSamples(list, 1136, 640), 0);
    EXPECT_GT(changed(list, piece, targets->layout()->cascadeBoundingBox(), 24), 40) << "the targets cover the screen";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the targets";

    // Ten raids on the first computer fleet: the results over the targets.
    ListItem* fleet = targets->list()->getItemAt(3);
    ASSERT_NE(fleet, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(fleet->view().get(), "btn_blue"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return PlunderOpenTen::instance() != nullptr && LoadingFrame::overlay() == nullptr; }))
        << "the ten-raid results";
    play(30);
    const sdltest::Picture ten = shot("5-ten-raids.png");
    EXPECT_EQ(sdltest::clearedSamples(ten, 1136, 640), 0);
    EXPECT_GT(changed(ten, list, PlunderOpenTen::instance()->layout()->cascadeBoundingBox(), 24), 40)
        << "the results over the targets";
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the ten-raid results";
}

}  // namespace
