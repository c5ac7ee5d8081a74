// The medal screens as a player reaches them on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario, its player raised to level 45. Mouse clicks posted to the window
// take the player from the harbour's decoration button to the search screen, its list tab and an
// upgrade, and from the harbour's menu to the medal chain; the saved frames show each screen.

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
#include "medals/DecorationGeneratePanel.h"
#include "medals/DecorationListPanel.h"
#include "medals/DecorationUpgradePanel.h"
#include "medals/MedalPanel.h"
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

class MedalsDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    MedalsDesktopTest() : HarbourDesktopEnv("velmora-medals") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.player["level"] = 45;
        scenario.player["gold"] = "500000";
    }
};

TEST_F(MedalsDesktopTest, ThePlayerReachesTheMedalScreensFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();

    // The decoration button opens the search screen on the stand-in's list.
    click(ui->widget("bottomRight", "btn_dec/btn"));
    ASSERT_TRUE(playUntil([] { return DecorationGeneratePanel::instance() != nullptr; })) << "the search screen";
    play(15);
    DecorationGeneratePanel* search = DecorationGeneratePanel::instance();
    EXPECT_EQ(search->unequipped().size(), 5u);
    const sdltest::Picture searched = shot("2-search.png");
    EXPECT_EQ(sdltest::clearedSamples(searched, 1136, 640), 0);
    EXPECT_GT(changed(searched, harbour, search->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    // Its list cells are drawn inside the list's region, two a row.
    for (int i = 1; i <= 4; ++i) {
        ListItem* cell = search->list()->getItemAt(i);
        ASSERT_NE(cell, nullptr) << i;
        engine::Node* name = toolkit::findWidget(cell->view().get(), "name");
        ASSERT_NE(name, nullptr) << i;
        const engine::Rect box = name->cascadeBoundingBox();
        EXPECT_GT(box.origin.x, 1136 / 2 + 100) << i;
        EXPECT_LT(box.origin.y + box.size.height, 545) << i;
    }

    // A single search, answered by the stand-in.
    click(toolkit::findWidget(search->getChild("btn_explore"), "btn_red"));
    ASSERT_TRUE(playUntil([&] { return search->unequipped().size() == 6u; })) << "the search";
    play(20);

    // The list tab, then a row's upgrade button.
    click(toolkit::findWidget(search->getChild("btn_tab2"), "btn"));
    ASSERT_TRUE(playUntil([] { return DecorationListPanel::instance() != nullptr; })) << "the list";
    play(15);
    DecorationListPanel* list = DecorationListPanel::instance();
    const sdltest::Picture listed = shot("3-list.png");
    EXPECT_EQ(sdltest::clearedSamples(listed, 1136, 640), 0);
    for (int i = 1; i <= 4; ++i) {
        ListItem* row = list->list()->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        EXPECT_GT(row->view()->cascadeBoundingBox().size.height, 90) << i;
    }
    click(toolkit::findWidget(toolkit::findWidget(list->list()->getItemAt(2)->view().get(), "btn_upgrade"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return DecorationUpgradePanel::instance() != nullptr; })) << "the upgrade";
    play(15);
    const sdltest::Picture upgrade = shot("4-upgrade.png");
    EXPECT_GT(changed(upgrade, listed, DecorationUpgradePanel::instance()->layout()->cascadeBoundingBox(), 24), 30);
    click(DecorationUpgradePanel::instance()->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return DecorationUpgradePanel::instance() == nullptr; }));
    play(5);
    click(list->getChild("btn_close"));
    ASSERT_TRUE(playUntil([] { return DecorationListPanel::instance() == nullptr; }));
    play(10);

    // The medal chain from the harbour's menu.
    click(ui->widget("bottomRight", "sys_btn/open_btn/btn"));
    play(15);
    click(ui->widget("bottomRight", "sys_btn/medal_btn/btn_medal"));
    ASSERT_TRUE(playUntil([] { return MedalPanel::instance() != nullptr; })) << "the chain";
    play(20);
    const sdltest::Picture chain = shot("5-chain.png");
    EXPECT_EQ(sdltest::clearedSamples(chain, 1136, 640), 0);
    EXPECT_GT(changed(chain, harbour, MedalPanel::instance()->layout()->cascadeBoundingBox(), 24), 60);
    // Lighting the next medal moves the row on.
    const int before = MedalPanel::instance()->current();
    click(MedalPanel::instance()->spriteAt(4));
    ASSERT_TRUE(playUntil([&] { return MedalPanel::instance()->current() != before; })) << "the lighting";
    play(90);
    shot("6-lit.png");
}

}  // namespace
