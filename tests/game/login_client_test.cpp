// The way into the game as a new player and as a returning one meets it: the server kept from
// one start to the next, the new role of a level-1 player, and the Tencent build's download link.

#include "client_env.h"

#include "battle/BattleSystem.h"
#include "campaign/BattleOverWinPanel.h"
#include "campaign/CampaignDataLib.h"
#include "campaign/MainWorldSystem.h"
#include "engine/Label.h"
#include "frame/IODefines.h"
#include "login/ChooseCampPanel.h"
#include "login/ChoosePersonPanel.h"
#include "login/LoginAccounts.h"
#include "login/LoginForQQPanel.h"
#include "login/LoginScene.h"
#include "login/LoginSystem.h"
#include "net/PacketIds.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Alerts.h"
#include "platform/HostBridge.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "player/PlayerOptData.h"
#include "tutorial/DemoSystem.h"
#include "tutorial/TutorialManager.h"

#include "player.pb.h"
#include "support/StandinEnv.h"

#include <algorithm>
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
    static bool logged(std::string_view line) { return platform::Log::count(std::string(line)) > 0; }
    // The prologue's guide dialogue with those words, or null.
    static engine::Node* guide(std::string_view key) {
        engine::Node* ui = SceneSystem::uiLayer();
        if (!ui) return nullptr;
        for (const auto& child : ui->children()) {
            if (child->name() != "demo_girl_dialogue") continue;
            auto* text = child->findChild<engine::Label>("demo_girl_text");
            if (text && text->string() == lang(key)) return child.get();
        }
        return nullptr;
    }
    static engine::Node* captions() {
        engine::Node* ui = SceneSystem::uiLayer();
        return ui ? ui->getChildByName("demo_words") : nullptr;
    }
    // From the login through the scripted fight and its two dialogues to the story captions.
    void throughScriptedFight() {
        ASSERT_TRUE(playUntil([] { return guide("demo_girl_words_1") != nullptr; })) << "the guide before the fight";
        EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_VIRTUAL);
        EXPECT_NE(battleHud(), nullptr);
        EXPECT_EQ(SceneSystem::currentSceneAs<LoginScene>(), nullptr);
        tap(guide("demo_girl_words_1"));
        EXPECT_EQ(guide("demo_girl_words_1"), nullptr);
        ASSERT_TRUE(playUntil([] { return guide("demo_girl_words_2") != nullptr; })) << "the guide after the fight";
        EXPECT_EQ(BattleOverWinPanel::instance(), nullptr);
        tap(guide("demo_girl_words_2"));
        ASSERT_TRUE(playUntil([] { return captions() != nullptr; })) << "the story captions";
    }
    void skipCaptions() {
        ASSERT_TRUE(playUntil([] { return captions() && captions()->getChildByName("skip_demo_btn"); }));
        tap(captions()->getChildByName("skip_demo_btn"));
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

// A login record without a server or a port is taken as it stands: the connection made from it
// fails, and the failed connection ends in the restart alert.
class RecordWithoutAddressTest : public LoginClientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RecordWithoutAddressTest, IsTakenAndItsFailedConnectionEndsInTheRestartAlert) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    web().login().forceBody("/login", std::string(R"({"code":0,"content":[{"openid":"o",)") + GetParam() +
                                          R"("secret":"s","uid":"1","region":"1"}]})");
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen() || AlertFrame::instance() != nullptr; })) << "toast: " << lastToast();
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "o");
    EXPECT_TRUE(LoginSystem::connectionStarted());
    EXPECT_EQ(BaseScene::shown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OwnLogin, RecordWithoutAddressTest, ::testing::Values(R"("port":4000,)", R"("server":"127.0.0.1",)"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "NoServer" : "NoPort");
                         });

TEST_F(LoginClientTest, ANewPlayerPlaysThePrologueChoosesARoleAndReachesTheHarbourAfterTheFirstFight) {
    newPlayer();
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());
    // A desktop has no video: the scripted fight comes straight after the login.
    ASSERT_NO_FATAL_FAILURE(throughScriptedFight());
    EXPECT_EQ(received("DceGetWeakCamp"), 0);
    ASSERT_NO_FATAL_FAILURE(skipCaptions());
    ASSERT_TRUE(playUntil([] { return ChooseCampPanel::instance() != nullptr; })) << "the camp choice";
    EXPECT_EQ(captions(), nullptr);
    EXPECT_EQ(ChooseCampPanel::selectedCamp(), 3);
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    // The skipped captions' own end never comes: one camp request.
    playSeconds(20);
    EXPECT_EQ(received("DceGetWeakCamp"), 1);

    tap(panelButton("btn_red", "btn_red"));
    ASSERT_TRUE(playUntil([] { return ChoosePersonPanel::instance() != nullptr; })) << "the portrait and name";
    play(5);
    tap(panelButton("btn_red", "btn_red"));
    // The role confirmed, the first campaign fight starts with the guide's third words.
    ASSERT_TRUE(playUntil([] { return guide("demo_girl_words_3") != nullptr; })) << "the first fight";
    EXPECT_EQ(received("DceSetRole"), 1);
    EXPECT_TRUE(logged("capid = 100101"));
    EXPECT_TRUE(logged("standin: battle type 1 target 100101"));
    EXPECT_EQ(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_MAIN_PVE);
    EXPECT_TRUE(DemoSystem::RUNNING());
    // The fight's end goes back to the first campaign.
    ASSERT_NE(MainWorldSystem::campaign(), nullptr);
    EXPECT_EQ(MainWorldSystem::campaign()->id, 1);
    tap(guide("demo_girl_words_3"));
    EXPECT_FALSE(DemoSystem::RUNNING());

    ASSERT_TRUE(playUntil([] { return BattleOverWinPanel::instance() != nullptr; })) << "the won screen";
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    play(30);
    tap(toolkit::findWidget<engine::Button>(BattleOverWinPanel::instance()->getChild("btn_close"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
        << "the harbour";
    // The harbour tells the held transition that it is ready: the screen uncovers at once.
    EXPECT_TRUE(playUntil([] { return SceneSystem::transition() == nullptr && !SceneSystem::isLock(); }, 30 * 3))
        << "the transition still covers the harbour";
    EXPECT_EQ(PlayerOptData::getCamp(), 3);
    EXPECT_EQ(PlayerOptData::getHead(), 301);
    EXPECT_FALSE(PlayerOptData::getName().empty());
    EXPECT_FALSE(TutorialManager::state().first);
    // A level-1 player's first record asks for no centre recovery.
    playSeconds(3);
    EXPECT_EQ(received("DceCenterRecovery"), 0);
}

// Without the skip, the last caption's end leads on to the role choice; a player whose role is
// complete goes from there straight to the first fight.
TEST_F(LoginClientTest, TheCaptionsEndByThemselvesAndACompleteRoleGoesStraightToTheFirstFight) {
    newPlayer();
    player()["camp"] = 2;
    player()["head"] = 203;
    player()["name"] = "Sea.Gull";
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());
    ASSERT_NO_FATAL_FAILURE(throughScriptedFight());
    playSeconds(10);
    EXPECT_NE(captions(), nullptr);
    ASSERT_TRUE(playUntil([] { return guide("demo_girl_words_3") != nullptr; })) << "the first fight";
    EXPECT_EQ(captions(), nullptr);
    EXPECT_EQ(received("DceGetWeakCamp"), 0);
    EXPECT_EQ(received("DceSetRole"), 0);
    EXPECT_EQ(ChooseCampPanel::instance(), nullptr);
    EXPECT_EQ(ChoosePersonPanel::instance(), nullptr);
    EXPECT_TRUE(logged("standin: battle type 1 target 100101"));
}

// An App Store player who reaches level 2 claims the download reward of the activity service,
// over its plain http, with the open id, uid and channel in the query as they stand.
class AppStoreNewPlayerTest : public LoginClientTest {
protected:
    nlohmann::json buildSettings() override {
        nlohmann::json b = ClientTest::buildSettings();
        b["channel"] = 44;
        return b;
    }
};

TEST_F(AppStoreNewPlayerTest, LevelTwoClaimsTheDownloadRewardOfTheActivityService) {
    newPlayer();
    player()["camp"] = 2;
    player()["head"] = 203;
    player()["name"] = "Sea.Gull";
    ASSERT_NO_FATAL_FAILURE(startServer());
    // The first stage won, the server's record carries level 2.
    auto fight = game().reply(ID_DceBattleStart);
    game().on(ID_DceBattleStart, [fight](standin::Connection& c, google::protobuf::Message& request) {
        fight(c, request);
        if (auto* r = dynamic_cast<DseUserData*>(c.server().account().record())) r->set_level(2);
        c.server().account().sendRecord(c);
    });
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_NO_FATAL_FAILURE(throughScriptedFight());
    ASSERT_TRUE(playUntil([] { return guide("demo_girl_words_3") != nullptr; })) << "the first fight";
    tap(guide("demo_girl_words_3"));
    ASSERT_TRUE(playUntil([] { return PlayerLevelUpPanel::instance() != nullptr; })) << "the level-up";
    EXPECT_TRUE(web().requests("/downloadreward").empty());
    ASSERT_NO_FATAL_FAILURE(closeLevelUp());
    ASSERT_TRUE(playUntil([this] { return !web().requests("/downloadreward").empty(); })) << "the download reward";
    const auto sent = web().requests("/downloadreward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url(), "http://" + web().base() + "downloadreward?openid=" + IODefines::values().openid +
                                 "&uid=" + IODefines::values().uid + "&channel=44");
    EXPECT_EQ(sent[0].body, "");
    ASSERT_TRUE(playUntil([] { return platform::KeyValueStore::getBool(IODefines::values().openid + "award"); }));
}

// A phone plays the intro video through its host shell and waits for its end; a skipped video
// (any code but 0) goes on like a finished one.
TEST_F(LoginClientTest, OnAPhoneTheVideoPlaysUntilTheShellReportsItsEnd) {
    newPlayer();
    ASSERT_NO_FATAL_FAILURE(logInAsVisitor());
    platform::Platform::setTarget("android");  // from the first player record on
    auto videoCalls = [] {
        int n = 0;
        for (const auto& c : platform::HostBridge::calls())
            if (c.method == "playVideo4Android") ++n;
        return n;
    };
    ASSERT_TRUE(playUntil([&] { return videoCalls() == 1; })) << "the video";
    const platform::BridgeCall& call = *std::find_if(platform::HostBridge::calls().begin(), platform::HostBridge::calls().end(),
                                                     [](const auto& c) { return c.method == "playVideo4Android"; });
    EXPECT_EQ(call.className, "com/tolvane/games/velmora/Velmora");
    EXPECT_EQ(call.signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    ASSERT_EQ(call.args.size(), 2u);
    EXPECT_EQ(call.args[0].text(), "res/normal/video/title.mp4");
    EXPECT_EQ(call.args[1].text(), lang("btn_skip"));
    playSeconds(5);
    EXPECT_EQ(guide("demo_girl_words_1"), nullptr) << "no fight before the video ends";
    platform::HostBridge::deliverCallback("movieCallBack", platform::BridgeArgs({platform::BridgeValue(1)}));
    ASSERT_TRUE(playUntil([] { return guide("demo_girl_words_1") != nullptr; })) << "the scripted fight";
    EXPECT_EQ(videoCalls(), 1);
}

// A returning player enters the harbour with no prologue.
TEST_F(LoginClientTest, AReturningPlayerSkipsThePrologue) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    EXPECT_EQ(guide("demo_girl_words_1"), nullptr);
    EXPECT_NE(BattleSystem::getBattleType(), BattleSystem::BATTLE_TYPE_VIRTUAL);
    EXPECT_FALSE(logged("standin: battle type 1 target 100101"));
}

// The recommended-camp request's overlay has no time-out of its own: it waits for the reply, and a
// connection that breaks meanwhile is made again, whose auth answer takes the overlay down.
TEST_F(LoginClientTest, ACampRequestTheServerNeverAnswersWaitsForTheConnectionToBeMadeAgain) {
    newPlayer();
    ASSERT_NO_FATAL_FAILURE(startServer());
    game().on(ID_DceGetWeakCamp, [](standin::Connection&, google::protobuf::Message&) {});
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_NO_FATAL_FAILURE(throughScriptedFight());
    ASSERT_NO_FATAL_FAILURE(skipCaptions());
    ASSERT_TRUE(playUntil([] { return received("DceGetWeakCamp") == 1; }));
    playSeconds(11);
    EXPECT_TRUE(busy());
    testsupport::breakConnections(game());
    ASSERT_TRUE(playUntil([] { return !busy(); })) << "the reconnect's auth answer";
    EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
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
