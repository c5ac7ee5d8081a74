/*
 * Opens the login scene through SceneSystem and checks what its HUD shows and what a press on it
 * sets off. Values the scene reads on opening, such as the channel, are set before
 * initLoginScene(); a test then finds widgets by name under LoginUI::tree() and presses them,
 * changes the store or lets time pass. Outcomes are read from label texts, the busy overlay, the
 * number of pending HTTP requests, the last toast and the recorded host calls. The base fixture
 * resets the bridge and the HTTP client around each test, so counts start afresh.
 */
#include "screen_support.h"

#include "engine/Director.h"
#include "frame/Config_LocaleText.h"
#include "frame/Toasts.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginUI.h"
#include "login/PasswordLoginPanel.h"
#include "platform/Log.h"

#include <memory>

namespace {

using logintest::LoginScreenTest;

class LoginSceneTest : public LoginScreenTest {
protected:
    void SetUp() override {
        LoginScreenTest::SetUp();
        LoginSystem::setFirstStart(false);  // no region request: the line is filled at once
    }
    static engine::Node* hud() { return LoginUI::tree(); }
    static engine::Node* group(std::string_view name) { return toolkit::findWidget(hud(), name); }
    static std::string serverLine() { return labelText(group("btn_choose_server"), "txt_serve"); }
    static std::string loginText() { return labelText(group("btn_red"), "txt_name"); }
    // The name btn_red occurs twice, for the group and for the button inside it, so the search
    // goes through the group and asks for the Button type.
    static engine::Button* loginButton() { return toolkit::findWidget<engine::Button>(group("btn_red"), "btn_red"); }
};

TEST_F(LoginSceneTest, OpeningBuildsSceneAndHudAndFillsTheServerLine) {
    SceneSystem::initLoginScene();
    engine::Node* scene = SceneSystem::currentScene()->container().get();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getChildByName("picter"), nullptr);
    EXPECT_NE(scene->getChildByName("logo"), nullptr);
    EXPECT_EQ(labelText(scene, "txt_resVer"), Config_LocaleText::lang("system_tip_resVer", "1.0.0"));
    EXPECT_EQ(labelText(scene, "txt_clientVer"), Config_LocaleText::lang("system_tip_clientVer", "1.0.0"));

    ASSERT_NE(hud(), nullptr);
    EXPECT_TRUE(shown(hud()));
    EXPECT_EQ(labelText(hud(), "txt_comment_1"), lang("panel_loading_start_txt_6"));
    EXPECT_EQ(labelText(hud(), "txt_comment_2"), lang("panel_loading_start_txt_7"));
    EXPECT_FALSE(group("btn_register")->isVisible());
    // No server stored: the line has only the separator text and the dash.
    EXPECT_EQ(serverLine(), lang("panel_login_regeion") + "\u2014");
    EXPECT_EQ(labelText(group("btn_choose_server"), "txt_enter"), lang("panel_login_txt_enter"));
    EXPECT_EQ(loginText(), lang("panel_login_btn_red_1"));
}

TEST_F(LoginSceneTest, RefreshReadsTheStoredServerAndAccount) {
    SceneSystem::initLoginScene();
    struct Case {
        const char* openid;
        const char* button;
    };
    // Writing to the store leaves the HUD as it is until refresh() reads it. The openid alone
    // picks the button text here: empty gives text 1, "oid-1" gives text 2, while the server line
    // is the same in both rounds.
    for (const Case& c : {Case{"", "panel_login_btn_red_1"}, Case{"oid-1", "panel_login_btn_red_2"}}) {
        store(LoginSystem::OPENID, c.openid);
        store(LoginSystem::REGION, "7");
        store(LoginSystem::REGIONNAME, "Harbour");
        LoginUI::refresh();
        EXPECT_EQ(loginText(), lang(c.button)) << c.openid;
        EXPECT_EQ(serverLine(), "7" + lang("panel_login_regeion") + "\u2014Harbour");
    }
    // The scene manager's once-a-second HUD refresh does the same.
    store(LoginSystem::REGIONNAME, "North");
    SceneSystem::rendUI();
    EXPECT_EQ(serverLine(), "7" + lang("panel_login_regeion") + "\u2014North");
}

TEST_F(LoginSceneTest, SecondConstructionBuildsNothing) {
    SceneSystem::initLoginScene();
    engine::Node* first = hud();
    // While one login screen exists, another LoginUI gets no container, and tree() goes on
    // returning the first one.
    LoginUI second;
    EXPECT_EQ(second.container(), nullptr);
    EXPECT_EQ(hud(), first);
    second.clear();  // the empty object leaves the real screen alone
    EXPECT_EQ(hud(), first);
    // The parent shows that the first HUD is still attached, not merely still remembered by
    // tree().
    EXPECT_NE(first->parent(), nullptr);
}

TEST_F(LoginSceneTest, ReleaseAnywhereStartsTheLoginBehindTheBusyOverlay) {
    SceneSystem::initLoginScene();
    engine::Button* b = loginButton();
    ASSERT_NE(b, nullptr);
    // Counted after the scene has opened, so that requests made by the opening itself do not pass
    // for the effect of the press.
    const size_t before = platform::Http::pending();
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(centreOf(b));
    EXPECT_FLOAT_EQ(b->scaleX(), 0.7f);
    touch.moved({5, 5});
    // The press belongs to the button from the moment it began there; where the finger is lifted
    // does not matter.
    touch.ended({5, 5});  // far from the button
    EXPECT_FLOAT_EQ(b->scaleX(), 1.0f);
    EXPECT_TRUE(busy());
    EXPECT_GT(platform::Http::pending(), before);  // the visitor login is under way
}

// A press the engine takes away (the window lost its focus, a screen opened over it) only lets the
// button go: no login starts.
TEST_F(LoginSceneTest, ACancelledPressStartsNoLogin) {
    SceneSystem::initLoginScene();
    engine::Button* b = loginButton();
    ASSERT_NE(b, nullptr);
    const size_t before = platform::Http::pending();
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(centreOf(b));
    touch.cancelled();
    EXPECT_FLOAT_EQ(b->scaleX(), 1.0f);
    EXPECT_FALSE(busy());
    EXPECT_EQ(platform::Http::pending(), before);
}

TEST_F(LoginSceneTest, ServerLineAsksForTheServerList) {
    SceneSystem::initLoginScene();
    const size_t before = platform::Http::pending();
    tap(toolkit::findWidget(group("btn_choose_server"), "btn"));
    EXPECT_TRUE(busy());
    EXPECT_EQ(platform::Http::pending(), before + 1);
}

TEST_F(LoginSceneTest, QQFailureTellsThePlayerAfterASecondOnlyWhileTheScreenExists) {
    SceneSystem::initLoginScene();
    LoginUI::clearQQLogin();
    frames(1);
    EXPECT_EQ(lastToast(), "");
    // The frame above and this wait bracket the delay: nothing after one frame, toast and logout
    // after 1.1 s.
    seconds(1.1);
    EXPECT_EQ(lastToast(), lang("login_txt_errorSDK"));
    EXPECT_EQ(hostCalls("loginOut"), 1);

    // Toasts and recorded calls of the first half are dropped here; otherwise the checks for ""
    // and 0 below would see the old ones.
    GlobalSystem::loadToasts();
    platform::HostBridge::clearCalls();
    SceneSystem::currentUI()->clear();
    ASSERT_EQ(hud(), nullptr);
    LoginUI::clearQQLogin();
    // Twice the one-second delay, so a toast that was still due would have appeared by now.
    seconds(2);
    EXPECT_EQ(lastToast(), "");
    EXPECT_EQ(hostCalls("loginOut"), 0);
}

TEST_F(LoginSceneTest, ChannelDecidesWhatCoversTheHud) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::OLNA_SERVER;
    SceneSystem::initLoginScene();
    EXPECT_FALSE(hud()->isVisible());
    EXPECT_EQ(topLayout(), "panel_password_login");
    PasswordLoginPanel::Close();
    EXPECT_TRUE(hud()->isVisible());

    // The panel of the previous channel has to go first, since topLayout() is to report what the
    // next opening puts up.
    BasePanel::CloseAllPanel();
    StartUp::globals().LOGIN_CHANNEL = StartUp::TENCETN_SERVER;
    StartUp::globals().marketPage = "market://details?id=velmora.test";
    SceneSystem::initLoginScene();
    EXPECT_FALSE(hud()->isVisible());
    EXPECT_EQ(topLayout(), "panel_login_for_qq");
    engine::Node* menu = hud()->getChildByName("download_menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->localZOrder(), 999);
    auto* link = dynamic_cast<engine::MenuItemLabel*>(menu->getChildByName("txt_download"));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->string(), lang("panel_donwloadYYB"));

    BasePanel::CloseAllPanel();
    StartUp::globals().LOGIN_CHANNEL = StartUp::PP_SERVER;
    SceneSystem::initLoginScene();
    EXPECT_TRUE(hud()->isVisible());
    EXPECT_EQ(topLayout(), "");
    // The count runs over all three openings of this test, so 1 means the call was made for a
    // single one of them.
    EXPECT_EQ(hostCalls("initPPSystem"), 1);
}

}  // namespace
