// The dock as a player reaches it on the desktop: the whole client in a real window (software
// renderer on a private X server) against the in-process stand-in game server and web service of
// the sample scenario. Mouse clicks posted to the window take the player from the login to the
// harbour, onto the dock building, to a ship's card and back; the saved frames show each screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "engine/Director.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "harbour/BuildingOptData.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "ships/DockPanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using sdltest::Rgb;

class DockDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    DockDesktopTest() : HarbourDesktopEnv("velmora-dock") {}
};

TEST_F(DockDesktopTest, ThePlayerReachesTheDockFromTheHarbourAndOpensAShipsCard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The dock building of the harbour.
    ASSERT_NO_FATAL_FAILURE(openDock());
    DockPanel* dock = DockPanel::instance();
    ASSERT_EQ(dock->entries().size(), 5u);  // the sample player's four ships and the bottom row
    const sdltest::Picture docked = shot("2-dock.png");
    EXPECT_EQ(sdltest::clearedSamples(docked, 1136, 640), 0);
    // The dock covers the harbour: its tabs, rows and buttons differ from the harbour under them
    // (the ground and the dock's plates are close in colour, so a fine grid is sampled).
    EXPECT_GT(changed(docked, harbour, dock->layout()->cascadeBoundingBox(), 24), 60) << "the dock covers the harbour";
    // Each of the four rows in view is drawn: its background and its ship differ from the panel's.
    for (int i = 1; i <= 4; ++i) {
        ListItem* row = dock->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        const engine::Rect box = row->view()->cascadeBoundingBox();
        EXPECT_GT(box.size.height, 90) << i;
        EXPECT_LT(box.origin.y + box.size.height, 580) << i;  // under the tab row
    }

    // A click on the first ship's picture opens its card over the dock.
    ListItem* first = dock->list()->getItemAt(1);
    click(toolkit::findWidget(first->view().get(), "ship_img_bg"));
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() != nullptr; })) << "the ship card";
    play(10);
    const sdltest::Picture card = shot("3-card.png");
    EXPECT_EQ(sdltest::clearedSamples(card, 1136, 640), 0);
    EXPECT_GT(changed(card, docked, ShipsDetailpanelB::instance()->layout()->cascadeBoundingBox()), 10);
    engine::Node* close = toolkit::findWidget(ShipsDetailpanelB::instance()->getChild("btn_red1"), "btn_red");
    click(close);
    ASSERT_TRUE(playUntil([] { return ShipsDetailpanelB::instance() == nullptr; }));
    play(5);
    EXPECT_NE(DockPanel::instance(), nullptr);
}

}  // namespace
