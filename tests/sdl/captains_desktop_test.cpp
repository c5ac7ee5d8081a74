// The captain hall as a player reaches it on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario, its player raised to the command centre's level. Mouse clicks
// posted to the window take the player from the login to the harbour, onto the command centre,
// through the hall's tabs and to a captain's card; the saved frames show each screen.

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
#include "captains/JianZhangDetailPanel.h"
#include "captains/JianzhangPanel.h"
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

class CaptainsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    CaptainsDesktopTest() : HarbourDesktopEnv("velmora-captains") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 55;
    }
};

TEST_F(CaptainsDesktopTest, ThePlayerReachesTheCaptainHallFromTheHarbourAndOpensACaptainsCard) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The command centre of the harbour.
    const auto& views = BaseScene::getBuildingList();
    auto centre = views.find(BUILD_CENTER);
    ASSERT_NE(centre, views.end());
    click(centre->second->dio());
    ASSERT_TRUE(playUntil([] { return JianzhangPanel::instance() != nullptr; })) << "the captain hall";
    play(40);
    JianzhangPanel* hall = JianzhangPanel::instance();
    const sdltest::Picture recruit = shot("2-hall-recruit.png");
    EXPECT_EQ(sdltest::clearedSamples(recruit, 1136, 640), 0);
    EXPECT_GT(changed(recruit, harbour, hall->layout()->cascadeBoundingBox(), 24), 60) << "the hall covers the harbour";

    // The roster tab: the sample player's four captains and the end row.
    click(toolkit::findWidget<engine::Button>(hall->getChild("btn_jianzhang"), "btn"));
    play(10);
    ASSERT_EQ(hall->entries().size(), 5u);
    const sdltest::Picture roster = shot("3-hall-roster.png");
    EXPECT_EQ(sdltest::clearedSamples(roster, 1136, 640), 0);
    EXPECT_GT(changed(roster, recruit, hall->layout()->cascadeBoundingBox(), 24), 40) << "the roster replaces the map";
    for (int i = 1; i <= 3; ++i) {
        ListItem* row = hall->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        const engine::Rect box = row->view()->cascadeBoundingBox();
        EXPECT_GT(box.size.height, 100) << i;
        EXPECT_LT(box.origin.y + box.size.height, 600) << i;  // under the tab row
    }

    // The composition tab, then the first captain's card from the roster.
    click(toolkit::findWidget<engine::Button>(hall->getChild("btn_hecheng"), "btn"));
    play(10);
    shot("4-hall-compose.png");
    click(toolkit::findWidget<engine::Button>(hall->getChild("btn_jianzhang"), "btn"));
    play(10);
    click(toolkit::findWidget(hall->list()->getItemAt(1)->view().get(), "img_bg"));
    ASSERT_TRUE(playUntil([] { return JianZhangDetailPanel::instance() != nullptr; })) << "the captain card";
    play(10);
    const sdltest::Picture card = shot("5-card.png");
    EXPECT_EQ(sdltest::clearedSamples(card, 1136, 640), 0);
    click(JianZhangDetailPanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return JianZhangDetailPanel::instance() == nullptr; }));
    play(5);
    EXPECT_NE(JianzhangPanel::instance(), nullptr);
}

}  // namespace
