// Recharge and VIP as a player reaches them on the desktop: the whole client in a real window
// (software renderer on a private X server) against the in-process stand-in game server and web
// service of the sample scenario. Mouse clicks take the player from the login to the harbour, onto
// the diamond button to the recharge screen, and from there to the VIP level browser, and onto the
// ship-model event's icon to the event screen and a model's picture; the saved frames show each
// screen.

#include "HarbourDesktopEnv.h"

#include "Server.h"
#include "WebService.h"
#include "support/AppEnv.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/ColorLabel.h"
#include "frame/StartUp.h"
#include "harbour/BaseScene.h"
#include "harbour/BaseUI.h"
#include "login/LoginScene.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/HostBridge.h"
#include "platform/Http.h"
#include "platform/KeyValueStore.h"
#include "channels/PayShipModelPanel.h"
#include "channels/VipIntroducePanel.h"
#include "channels/VipPayPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/LoadingFrame.h"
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

// The sample player's VIP 3 with privileges longer than their box.
class VipPrivilegesDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    VipPrivilegesDesktopTest() : HarbourDesktopEnv("velmora-vip-privileges") {}
    void beforeLaunch() override {
        HarbourDesktopEnv::beforeLaunch();
        std::string text;
        for (int i = 1; i <= 20; ++i)
            text += (i > 1 ? "\\n" : "") + std::string("\xE2\x80\xA2 Privilege #FFCC00") + std::to_string(i) + "# of the level";
        replaceConfigText("Config_vip_10_3", text);
    }
};

TEST_F(VipPrivilegesDesktopTest, ThePlayerDragsALongPrivilegeTextToItsLastLine) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(SceneSystem::currentUIAs<BaseUI>()->widget("topLeft", "btn_vip/btn_vip"));
    ASSERT_TRUE(playUntil([] { return VipIntroducePanel::instance() != nullptr; })) << "the VIP browser";
    play(15);
    VipIntroducePanel* v = VipIntroducePanel::instance();
    ASSERT_TRUE(v->privileges());
    auto* region = dynamic_cast<engine::ClippingNode*>(v->getChild("huadong")->parent());
    ASSERT_NE(region, nullptr);
    const engine::Rect shown = region->worldClippingRegion();
    engine::Label* last = v->privileges()->labelList().back().get();
    shot("1-vip-top.png");
    EXPECT_LT(last->cascadeBoundingBox().maxY(), shown.minY());
    drag({shown.midX(), shown.midY()}, {shown.midX(), shown.midY() + 400});
    shot("2-vip-end.png");
    const engine::Rect end = last->cascadeBoundingBox();
    EXPECT_GE(end.minY(), shown.minY());
    EXPECT_LE(end.maxY(), shown.maxY());
    // A level above the player's own: the shop's VIP goods are out of reach, in grey.
    click(v->getChild("btn_right"));
    ASSERT_EQ(v->browsed(), 4);
    shot("3-vip-above.png");
}

// The event switched on, with some recharge counted and tier 1 claimed. The welfare controller's
// calls to the screen are wired as the client has them once its seam gives way to direct calls.
class ShipModelDesktopTest : public sdltest::HarbourDesktopEnv {
protected:
    ShipModelDesktopTest() : HarbourDesktopEnv("velmora-shipmodel") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.raw["switches"] = nlohmann::json::array(
            {{{"index", PayShipModelPanel::kSwitch}, {"enable", true}, {"start", 0}, {"end", 2000000000}}});
        scenario.raw["welfare"] = {{"record", {{"rechargecount_func", 42000}, {"rechargelist_func", {1}}}}};
    }
    void SetUp() override {
        HarbourDesktopEnv::SetUp();
    }
    void TearDown() override {
        HarbourDesktopEnv::TearDown();
    }
};

TEST_F(ShipModelDesktopTest, ThePlayerOpensTheShipModelEventAndAModelFromTheHarbour) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    const sdltest::Picture harbour = shot("1-harbour.png");
    BaseUI* ui = SceneSystem::currentUIAs<BaseUI>();
    engine::Node* icon = ui->widget("topLeft", "btn_cjzj/btn");
    ASSERT_NE(icon, nullptr);
    if (!icon->isVisibleInTree()) {
        click(ui->widget("topLeft", "btn_limt_active/btn"));
        play(15);
    }
    ASSERT_TRUE(icon->isVisibleInTree()) << "the event's icon";
    click(icon);
    ASSERT_TRUE(playUntil([] { return PayShipModelPanel::instance() != nullptr && LoadingFrame::overlay() == nullptr; }))
        << "the event screen";
    play(40);
    PayShipModelPanel* event = PayShipModelPanel::instance();
    const sdltest::Picture screen = shot("2-ship-model.png");
    EXPECT_EQ(sdltest::clearedSamples(screen, 1136, 640), 0);
    EXPECT_GT(changed(screen, harbour, event->layout()->cascadeBoundingBox(), 24), 60) << "the screen covers the harbour";
    EXPECT_FALSE(event->claimButton(1)->isEnabled());
    EXPECT_TRUE(event->claimButton(2)->isEnabled());

    // A tier's ship opens its model's picture over the event screen.
    click(toolkit::findWidget(event->getChild("item2"), "ship"));
    ASSERT_TRUE(playUntil([] { return PayBigModelPanel::instance() != nullptr; })) << "the model picture";
    play(15);
    const sdltest::Picture model = shot("3-model.png");
    EXPECT_GT(changed(model, screen, PayBigModelPanel::instance()->layout()->cascadeBoundingBox(), 24), 20);
    click(PayBigModelPanel::instance()->getChild("closeBt"));
    ASSERT_TRUE(playUntil([] { return PayBigModelPanel::instance() == nullptr; }));
    click(PayShipModelPanel::instance()->getChild("closeBt"));
    ASSERT_TRUE(playUntil([] { return PayShipModelPanel::instance() == nullptr; }));
}

}  // namespace
