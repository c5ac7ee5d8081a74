// The way into the game as a new player and as a returning one meets it: the server kept from
// one start to the next, the new role of a level-1 player, and the Tencent build's download link.

#include "client_env.h"

#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "login/LoginAccounts.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginScene.h"
#include "net/PacketIds.h"
#include "platform/Platform.h"
#include "player/PlayerOptData.h"

#include <string>

namespace {

using clienttest::ClientTest;

class LoginClientTest : public ClientTest {
protected:
    // A button of the top panel's group ("btn_red" holding "btn_red").
    static engine::Button* panelButton(std::string_view group, std::string_view button) {
        return toolkit::findWidget<engine::Button>(panelWidget(group), button);
    }
    // Start-up, the account screen left as a visitor and the login button pressed.
    void logInAsVisitor() {
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NO_FATAL_FAILURE(passNotice());
        ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
        ASSERT_NO_FATAL_FAILURE(openLogin());
    }
    // A level-1 player of a new server: no camp, portrait nor name yet.
    void newPlayer() {
        player()["level"] = 1;
        player()["exp"] = 0;
        player()["camp"] = 0;
        player()["head"] = 0;
        player()["name"] = "";
        scenario()["newRole"] = {{"weakCamp", 3}};
    }
};

// A desktop that asked the web service for its default server at every start would lose the
// player's choice: Linux keeps what is stored, as the Mac does.
class KeptServerTest : public LoginClientTest {
protected:
    void beforeLaunch() override {
        web().login().setRegions({{1, "Harbour 1", 1}, {5, "Harbour 5", 2}}, 1);
        LoginSystem::set(LoginSystem::REGION, "5");
        LoginSystem::set(LoginSystem::REGIONNAME, "Harbour 5");
        LoginSystem::set(LoginSystem::REGIONSTATE, "2");
        ClientTest::beforeLaunch();
    }
};

TEST_F(KeptServerTest, ALinuxDesktopLogsInToTheServerItsPlayerChose) {
    ASSERT_EQ(platform::Platform::target(), "linux");
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_TRUE(web().requests("/region/get").empty());
    ASSERT_FALSE(web().requests("/login").empty());
    EXPECT_EQ(web().requests("/login").back().param("region"), "5");
    EXPECT_EQ(LoginSystem::get(LoginSystem::REGION), "5");
    EXPECT_EQ(LoginSystem::get(LoginSystem::REGION_ID(1)), "5");
}

TEST_F(LoginClientTest, ANewPlayerChoosesCampPortraitAndNameAndThenEntersTheHarbour) {
    newPlayer();
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());
    // The prologue is not built: its end, the camp choice, comes straight after the login, with
    // the server's recommended camp.
    ASSERT_TRUE(playUntil([] { return ChooseCampPanel::instance() != nullptr; })) << "the camp choice";
    EXPECT_EQ(received("DceGetWeakCamp"), 1);
    EXPECT_EQ(ChooseCampPanel::selectedCamp(), 3);
    EXPECT_EQ(SceneSystem::currentSceneAs<LoginScene>(), nullptr);
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    play(5);

    tap(panelButton("btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ChoosePersonPanel::instance() != nullptr; })) << "the portrait and name";
    play(5);
    tap(panelButton("btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
        << "the harbour";
    play(10);
    EXPECT_EQ(received("DceSetRole"), 1);
    EXPECT_EQ(PlayerOptData::getCamp(), 3);
    EXPECT_EQ(PlayerOptData::getHead(), 301);
    EXPECT_FALSE(PlayerOptData::getName().empty());
    EXPECT_EQ(ChooseCampPanel::instance(), nullptr);
    EXPECT_EQ(ChoosePersonPanel::instance(), nullptr);
    EXPECT_FALSE(busy());
    // A level-1 player's first record asks for no centre recovery.
    playSeconds(3);
    EXPECT_EQ(received("DceCenterRecovery"), 0);
}

TEST_F(LoginClientTest, ACampRequestTheServerNeverAnswersEndsItsWaitWithTheToast) {
    newPlayer();
    ASSERT_NO_FATAL_FAILURE(startServer());
    game().on(ID_DceGetWeakCamp, [](standin::Connection&, google::protobuf::Message&) {});
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_TRUE(playUntil([] { return received("DceGetWeakCamp") == 1; }));
    playSeconds(11);
    EXPECT_FALSE(busy());
    EXPECT_EQ(lastToast(), lang("loading_frame_error_1"));
}

// The Tencent build names its app-market page in its build file.
class TencentLinkTest : public LoginClientTest {
protected:
    nlohmann::json buildSettings() override {
        nlohmann::json b = ClientTest::buildSettings();
        b["channel"] = 11;
        b["marketPage"] = "market://details?id=velmora.tencent";
        return b;
    }
    static int turnToPage(std::string* page) {
        int n = 0;
        for (const auto& c : platform::HostBridge::calls())
            if (c.method == "turnToPage") {
                ++n;
                if (page && !c.args.empty()) *page = c.args[0].text();
            }
        return n;
    }
};

TEST_F(TencentLinkTest, TheDownloadLinkOpensTheMarketPageOfTheBuild) {
    platform::HostBridge::setResponder(
        "com/tolvane/games/velmora/TencentHelper", "loginForQQ", [](const platform::BridgeCall& call) {
            platform::HostBridge::invokeCallback(call.args.at(0).callback(),
                                                 platform::BridgeArgs({platform::BridgeValue("qq-open-1|qq-tok-1")}));
            return platform::BridgeResult{true, {}};
        });
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return LoginForQQPanel::instance() != nullptr; })) << "the QQ and WeChat screen";
    play(5);
    tap(panelButton("btn_qq", "btn"));
    ASSERT_TRUE(playUntil([] { return LoginForQQPanel::instance() == nullptr && !busy(); })) << "the QQ sign-in";
    play(5);
    engine::Node* link = named("txt_download", LoginUI::tree());
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(visible(link));
    tap(link);
    std::string page;
    EXPECT_EQ(turnToPage(&page), 1);
    EXPECT_EQ(page, "market://details?id=velmora.tencent");
}

}  // namespace
