// The shipyard as a player reaches it on the desktop: the whole client in a real window (software
// renderer on a private X server) against the in-process stand-in game server and web service of
// the sample scenario. Mouse clicks posted to the window take the player from the login to the
// harbour, onto the shipyard building, to the compose tab and to the naming popup of a new ship;
// the saved frames show each screen.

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
#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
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

class ShipyardDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ShipyardDesktopTest() : HarbourDesktopEnv("velmora-shipyard") {}
};

TEST_F(ShipyardDesktopTest, ThePlayerReachesTheShipyardFromTheHarbourAndNamesANewShip) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The shipyard building of the harbour.
    ASSERT_NO_FATAL_FAILURE(openShipyard());
    ShipyardPanel* yard = ShipyardPanel::instance();
    ASSERT_EQ(yard->buildList().size(), 4u);  // the sample player's three blueprints and the shop row
    const sdltest::Picture built = shot("2-shipyard.png");
    EXPECT_EQ(sdltest::clearedSamples(built, 1136, 640), 0);
    EXPECT_GT(changed(built, harbour, yard->layout()->cascadeBoundingBox(), 24), 60) << "the shipyard covers the harbour";
    for (int i = 1; i <= 4; ++i) {
        ListItem* row = yard->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        const engine::Rect box = row->view()->cascadeBoundingBox();
        EXPECT_GT(box.size.height, 90) << i;
        EXPECT_LT(box.origin.y + box.size.height, 580) << i;  // under the tab row
    }

    // The compose tab: the two blueprints whose pieces are held.
    click(toolkit::findWidget<engine::Button>(yard->getChild("btn_2"), "btn"));
    play(10);
    ASSERT_EQ(yard->currentTab(), ShipyardPanel::COMPOSE);
    EXPECT_EQ(yard->composeList().size(), 2u);
    const sdltest::Picture composed = shot("3-compose.png");
    EXPECT_EQ(sdltest::clearedSamples(composed, 1136, 640), 0);
    EXPECT_GT(changed(composed, built, yard->list()->getItemAt(1)->view()->cascadeBoundingBox()), 5);

    // Back on the build tab, the Kestrel's build button opens the naming popup.
    click(toolkit::findWidget<engine::Button>(yard->getChild("btn_1"), "btn"));
    play(10);
    ListItem* kestrel = yard->list()->getItemAt(3);
    ASSERT_NE(kestrel, nullptr);
    click(toolkit::findWidget<engine::Button>(toolkit::findWidget(kestrel->view().get(), "btn_red"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ShipyardShipGet::instance() != nullptr; })) << "the naming popup";
    play(15);
    const sdltest::Picture named = shot("4-name.png");
    EXPECT_EQ(sdltest::clearedSamples(named, 1136, 640), 0);
    EXPECT_GT(changed(named, built, ShipyardShipGet::instance()->layout()->cascadeBoundingBox()), 10);
    EXPECT_FALSE(ShipyardShipGet::instance()->editBox()->text().empty()) << "a random name is offered";
}

}  // namespace
