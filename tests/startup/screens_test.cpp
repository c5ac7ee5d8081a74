/*
 * Drives the start-up screens through simulated frames and seconds and checks what each one shows,
 * calls and leads to. The fixture prepares the environment and the start-up UI before each test,
 * and the tests then open panels through their static entry points and read them back through
 * their current instance. Platform target, server address, stored settings and recorded shell
 * calls are shared state, so each test sets what it relies on before opening a screen.
 */
#include "StartupEnv.h"

#include "engine/Label.h"
#include "login/LoginScene.h"
#include "login/LoginAccounts.h"
#include "login/LoginUI.h"
#include "toolkit/BasePanel.h"
#include "toolkit/SceneSystem.h"

namespace startuptest {
namespace {

class StartUpScreens : public StartupEnv {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so the base must be called here, and first, for
        // uiInit to run in a prepared environment.
        StartupEnv::SetUp();
        StartUp::uiInit();
    }
    static std::string text(engine::Node* root, std::string_view name) {
        auto* l = toolkit::findWidget<engine::Label>(root, name);
        return l ? l->string() : "<none>";
    }
};

TEST_F(StartUpScreens, NoticeFromTheSettingsOnlyCloses) {
    NoticePanel::open();
    ASSERT_TRUE(NoticePanel::instance());
    auto* layout = NoticePanel::instance()->layout();
    EXPECT_EQ(text(layout, "label"), Config_LocaleText::lang("panel_system_seting_text_gonggao"));
    EXPECT_EQ(text(layout, "txt_name"), Config_LocaleText::lang("alert_ok"));
    NoticePanel* first = NoticePanel::instance();
    // A second open while the panel is up must keep the same instance, not stack another one.
    NoticePanel::open();
    EXPECT_EQ(NoticePanel::instance(), first);
    NoticePanel::instance()->onCloseBtnClicked();
    EXPECT_FALSE(NoticePanel::instance());
    // Closing the notice during start-up leads on to the update. These frames give a wrongly
    // started update time to show before the ticking check.
    frames(5);
    EXPECT_FALSE(ResourceUpdate::ticking());
}

TEST_F(StartUpScreens, NoticeOnPhonesUsesTheShellWebView) {
    StartUp::globals().SERVER_ADDRESS = "web.example/";
    StartUp::globals().LOGIN_CHANNEL = StartUp::ANDGAME_SERVER;
    platform::Platform::setTarget("android");
    platform::HostBridge::clearCalls();
    NoticePanel::open();
    const auto& calls = platform::HostBridge::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "openWebview");
    EXPECT_EQ(calls[0].args[0].text(), "http://web.example/notice_72.html");
    EXPECT_EQ(calls[1].method, "SetMusic");
    platform::HostBridge::invokeCallback(calls[1].args[0].callback(), platform::BridgeArgs({platform::BridgeValue("0")}));
    // Written after the shell has answered "0", yet one frame later the setting reads false: the
    // answer is applied on a later frame, not inside the callback. The default of true in both
    // reads means a false can only come from a stored value.
    platform::KeyValueStore::setBool("Volume_bg_Open", true);
    frames(1);
    EXPECT_FALSE(platform::KeyValueStore::getBool("Volume_bg_Open", true));
    EXPECT_FALSE(platform::KeyValueStore::getBool("Volume_effect_Open", true));
    NoticePanel::instance()->onCloseBtnClicked();
    EXPECT_EQ(platform::HostBridge::calls().back().method, "removeWebView");

    // The panel closed above, so this open builds a new one for the new target; with the old one
    // still up it would only have kept it. Clearing the calls makes index 0 the first iOS call.
    platform::Platform::setTarget("ios");
    platform::HostBridge::clearCalls();
    NoticePanel::open();
    ASSERT_FALSE(platform::HostBridge::calls().empty());
    const auto& ios = platform::HostBridge::calls()[0];
    EXPECT_EQ(ios.method, "createWebView");
    // The iOS call carries its values by name in dict, where the Android call above passes them by
    // position in args.
    EXPECT_EQ(ios.dict.at("width").text(), "712");
    EXPECT_EQ(ios.dict.at("offsetY").text(), "5");
}

TEST_F(StartUpScreens, LoadingScreenLeadsToLoginAfterSixTicks) {
    // A Windows desktop, which asks for its default server at every start.
    platform::Platform::setTarget("windows");
    LoginSystem::loadDeviceIdentity();
    StartUp::globals().SERVER_ADDRESS = web.base();
    // The loading pair: the login scene under the loading screen, which starts its ticker.
    SceneSystem::initLoadingScene();
    EXPECT_NE(SceneSystem::currentSceneAs<LoginScene>(), nullptr);
    ASSERT_NE(SceneSystem::currentUIAs<LoadingUI>(), nullptr);
    EXPECT_EQ(LoadingUI::current(), SceneSystem::currentUIAs<LoadingUI>());
    engine::Node* slot = toolkit::findWidget(SceneSystem::currentUI()->container().get(), "loading_exp");
    ASSERT_NE(slot, nullptr);
    EXPECT_FALSE(slot->children().empty()) << "the bar";
    ASSERT_TRUE(LoadingSystem::scheduled());
    EXPECT_TRUE(web.requests("/region/get").empty()) << "the login flow waits for the login pair";
    std::vector<int> flags;
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(SceneSystem::currentUIAs<LoadingUI>(), nullptr) << i;
        seconds(1);
        // Sampled after each tick, with 0 standing for a loading screen that is gone. The check
        // before the tick shows the screen still up as the sixth second begins, so the last 0
        // marks the switch itself.
        flags.push_back(LoadingUI::current() ? LoadingUI::current()->getLoadingFlag() : 0);
    }
    // Two seconds updating, three loading, and the sixth leads to the login pair.
    EXPECT_EQ(flags, (std::vector<int>{2, 2, 1, 1, 1, 0}));
    EXPECT_NE(SceneSystem::currentSceneAs<LoginScene>(), nullptr);
    // LoginScene was already current under the loading screen, so it is LoginUI that proves the
    // switch happened.
    EXPECT_NE(SceneSystem::currentUIAs<LoginUI>(), nullptr);
    // The login scene starts the login flow: the server of the device is asked for once.
    EXPECT_TRUE(runUntil([&] { return web.requests("/region/get").size() == 1; }));
    EXPECT_FALSE(LoadingSystem::scheduled());
}

TEST_F(StartUpScreens, SplashClosesItselfIntoTheNotice) {
    LoadingStartPanel::open();
    LoadingStartPanel* splash = LoadingStartPanel::instance();
    ASSERT_TRUE(splash);
    EXPECT_EQ(text(splash->layout(), "txt_3"), Config_LocaleText::lang("panel_loading_start_txt_3"));
    LoadingStartPanel::open();
    EXPECT_EQ(LoadingStartPanel::instance(), splash);
    // 2.9 and then 0.2 seconds bracket the splash's lifetime: still no notice at 2.9, splash gone
    // and notice open by 3.1.
    seconds(2.9);
    EXPECT_FALSE(NoticePanel::instance());
    seconds(0.2);
    EXPECT_FALSE(LoadingStartPanel::instance());
    EXPECT_TRUE(NoticePanel::instance());
}

}  // namespace
}  // namespace startuptest
