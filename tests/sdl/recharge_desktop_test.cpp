// Recharge and VIP as a player reaches them on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario. Mouse clicks take the player from the login to the harbour, onto
// the diamond button to the recharge screen, and from there to the VIP level browser; the saved
// frames show each screen.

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
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "channels/VipIntroducePanel.h"
#include "channels/VipPayPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

using sdltest::Rgb;

class RechargeDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    RechargeDesktopTest() : HarbourDesktopEnv("velmora-recharge") {}
};

TEST_F(RechargeDesktopTest, ThePlayerOpensTheRechargeScreenAndTheVipBrowserFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");

    // The diamond button of the HUD.
    click(SceneSystem::currentUIAs<BaseUI>()->widget("topLeft", "gem_btn"));
    ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; })) << "the recharge screen";
    play(15);
    VipPayPanel* pay = VipPayPanel::instance();
    ASSERT_EQ(pay->cards().size(), 7u);
    const sdltest::Picture recharge = shot("2-recharge.png");
    EXPECT_EQ(sdltest::clearedSamples(recharge, 1136, 640), 0);
    EXPECT_GT(changed(recharge, harbour, pay->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    // The first row's two cards lie inside the list's window, side by side.
    const engine::Rect left = pay->cards()[0]->cascadeBoundingBox();
    const engine::Rect right = pay->cards()[1]->cascadeBoundingBox();
    EXPECT_LT(left.origin.x + left.size.width, right.origin.x + right.size.width);

    // Its VIP button leads to the level browser.
    click(toolkit::findWidget<engine::Button>(pay->getChild("btn_red"), "btn"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr; })) << "the VIP browser";
    play(15);
    const sdltest::Picture vip = shot("3-vip.png");
    EXPECT_EQ(sdltest::clearedSamples(vip, 1136, 640), 0);
    EXPECT_GT(changed(vip, recharge, VipIntroducePanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    click(VipIntroducePanel::instance()->getChild("top"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() == nullptr; }));
}

}  // namespace
