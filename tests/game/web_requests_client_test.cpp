// What the client sends to its web services, as the services read it: each request is asserted
// exactly as the stand-in received it (method, scheme, host, path, query, body), after a player's
// own moves through the running client.

#include "client_env.h"

#include "channels/VipPayPanel.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "login/LoginForQQPanel.h"
#include "platform/HostBridge.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"

#include <string>
#include <vector>

namespace {

using clienttest::ClientTest;

constexpr const char* kTencent = "com/tolvane/games/velmora/TencentHelper";

// The Tencent build, whose web-service and activity hosts are written as a deployment writes
// them: the client cannot tell from "127.1" that the host is this machine.
class TencentBuildTest : public ClientTest {
protected:
    // The build's scheme for the activity web service.
    virtual std::string activeScheme() const { return "http"; }
    std::string host() { return "127.1:" + std::to_string(web().port()); }
    // The same host as the service sees it in the request: the address "127.0.0.1".
    std::string seenHost() { return "127.0.0.1:" + std::to_string(web().port()); }
    nlohmann::json buildSettings() override {
        nlohmann::json b = ClientTest::buildSettings();
        b["channel"] = 11;
        b["web"] = host() + "/";
        b["activeScheme"] = activeScheme();
        return b;
    }
    void beforeLaunch() override {
        standin::VersionReply v;
        v.url = host();
        v.activeUrl = host();
        web().setVersionReply(v);
        ClientTest::beforeLaunch();
    }
    // Start-up, the QQ sign-in on the QQ and WeChat screen, the login button, the harbour.
    void signInWithQq() {
        platform::HostBridge::setResponder(kTencent, "loginForQQ", [](const platform::BridgeCall& call) {
            platform::HostBridge::invokeCallback(call.args.at(0).callback(),
                                                 platform::BridgeArgs({platform::BridgeValue("qq-open-1|qq-tok-1")}));
            return platform::BridgeResult{true, {}};
        });
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NO_FATAL_FAILURE(passNotice());
        ASSERT_TRUE(playUntil([] { return LoginForQQPanel::instance() != nullptr; })) << "the QQ and WeChat screen";
        play(5);
        tap(toolkit::findWidget<engine::Button>(panelWidget("btn_qq"), "btn"));
        ASSERT_TRUE(playUntil([] { return LoginForQQPanel::instance() == nullptr && !busy(); })) << "the QQ sign-in";
        play(5);
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(LoginUI::tree(), "btn_red"), "btn_red"));
        ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
            << "the harbour";
        play(10);
    }
    // The recharge screen from the harbour's diamond button, and a tap on the pack's card.
    void buyPack(int packId) {
        for (const char* getter : {"getQQOpenId", "getQQOpenKey", "getQQPayToken", "getQQPayPf", "getQQPayPfkey"})
            platform::HostBridge::setResponder(kTencent, getter, [getter](const platform::BridgeCall&) {
                return platform::BridgeResult{true, std::string(getter) + "-value"};
            });
        tap(hud("topLeft", "gem_btn"));
        ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; })) << "the recharge screen";
        play(10);
        engine::Node* card = nullptr;
        for (const auto& c : VipPayPanel::instance()->cards())
            if (c->tag() == packId) card = c.get();
        tap(card);
        ASSERT_TRUE(playUntil([this] { return !web().requests("/qq/billno").empty(); })) << "the bill number";
    }
    static int triedOverHttps() { return platform::Log::count("Http: POST https://"); }
};

// The QQ store reward of a player above level 6 who signed in with QQ: a POST to the activity
// service with uid, channel, open id and token in the query, and no body.
TEST_F(TencentBuildTest, TheQqStoreRewardIsAPostWithItsMembersInTheQuery) {
    ASSERT_NO_FATAL_FAILURE(signInWithQq());
    ASSERT_TRUE(playUntil([this] { return !web().requests("/myappuseraward").empty(); })) << "the store reward";
    const auto sent = web().requests("/myappuseraward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url(), "http://" + seenHost() + "/myappuseraward?uid=" + IODefines::values().uid +
                                 "&channel=11&openid=" + platform::KeyValueStore::getString("OpenIdKey") +
                                 "&token=qq-tok-1");
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(platform::Log::count("qq-tok-1"), 0) << "the token is never logged";
}

class ServiceSchemeTest : public TencentBuildTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string activeScheme() const override { return GetParam(); }
};

// Every call of a service has the scheme of that service, whatever its host: the game web
// service's login and bill number plain http, the activity service's as the build sets it.
TEST_P(ServiceSchemeTest, EveryCallOfAServiceHasThatServicesScheme) {
    ASSERT_NO_FATAL_FAILURE(signInWithQq());
    ASSERT_NO_FATAL_FAILURE(buyPack(6));
    const auto reward = [this] { return web().requests("/myappuseraward").size(); };
    if (activeScheme() == "http") {
        ASSERT_TRUE(playUntil([&] { return reward() == 1; }));
        EXPECT_EQ(triedOverHttps(), 0);
    } else {
        ASSERT_TRUE(playUntil([] { return triedOverHttps() == 1; }));
        EXPECT_EQ(platform::Log::count("Http: POST https://" + host() + "/myappuseraward failed"), 1);
        EXPECT_EQ(reward(), 0u);
    }
    // The stand-in saw the store reward's handshake over https, and every other call over http.
    std::vector<std::string> paths;
    int overHttps = 0;
    for (const auto& r : web().requests()) {
        if (r.scheme == "https") {
            ++overHttps;
            EXPECT_EQ(r.host, seenHost());
            continue;
        }
        EXPECT_EQ(r.scheme + "://" + r.host, "http://" + seenHost()) << r.path;
        paths.push_back(r.path);
    }
    EXPECT_EQ(overHttps, activeScheme() == "https" ? 1 : 0);
    for (const char* path : {"/version", "/loss", "/platform/login", "/qq/billno"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), path), paths.end()) << path;
}

INSTANTIATE_TEST_SUITE_P(ActivityScheme, ServiceSchemeTest, ::testing::Values("http", "https"));

// A device whose earlier login stored its unique code (the desktop's holds ':') and its open id.
class ReturningDeviceTest : public ClientTest {
protected:
    void beforeLaunch() override {
        LoginSystem::set(LoginSystem::UNIQUECODE, "FriJan114:00:482027");
        LoginSystem::set(LoginSystem::TOKEN_UNIQUE, "oid:5");
        LoginSystem::set(LoginSystem::OPENID, "oid:5");
        ClientTest::beforeLaunch();
    }
};

// The version request and the funnel steps carry their values as they stand.
TEST_F(ReturningDeviceTest, TheVersionRequestAndTheFunnelSendTheirValuesAsTheyStand) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([this] { return !web().requests("/loss").empty(); })) << "the notice's step";
    const std::string base = "http://" + web().base();
    const auto versions = web().requests("/version");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0].method, "POST");
    EXPECT_EQ(versions[0].url(), base + "version?rnd=" + versions[0].param("rnd").value_or("?") +
                                     "&channel=1&deviceType=unknown&uniqueCode=FriJan114:00:482027&openid=oid:5");
    EXPECT_EQ(versions[0].body, "");
    const auto steps = web().requests("/loss");
    EXPECT_EQ(steps[0].method, "POST");
    EXPECT_EQ(steps[0].url(),
              base + "loss?channel=1&deviceType=unknown&uniqueCode=FriJan114:00:482027&openid=oid:5&step=lookNotice");
    EXPECT_EQ(steps[0].body, "");
}

// A device on which server 3 was chosen before.
class ChosenServerDeviceTest : public ClientTest {
protected:
    void beforeLaunch() override {
        LoginSystem::set(LoginSystem::REGION, "3");
        ClientTest::beforeLaunch();
    }
};

// A new player's prologue marks: the comma-joined text goes as it stands.
TEST_F(ChosenServerDeviceTest, ATutorialMarkSendsItsCommaJoinedTextAsItStands) {
    player()["level"] = 1;
    player()["exp"] = 0;
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return PasswordLoginPanel::instance() != nullptr; })) << "the account screen";
    ASSERT_NO_FATAL_FAILURE(openLogin());
    ASSERT_TRUE(playUntil([this] { return !web().requests("/event").empty(); })) << "the first mark";
    play(30);
    // uid, region (the device's chosen server), channel field (the own channel, not the test
    // server: 1), model (the desktop's "unknown"), mark, origin, open id: as the game server and the
    // login service know the player.
    const auto accounts = web().login().accounts();
    ASSERT_EQ(accounts.size(), 1u) << "the visitor";
    const std::string head = game().uid() + ",3,1,unknown,";
    for (const auto& mark : web().requests("/event")) {
        const std::string log = mark.param("log").value_or("");
        ASSERT_EQ(log.rfind(head, 0), 0u) << log;
        const std::string id = log.substr(head.size(), log.find(',', head.size()) - head.size());
        SCOPED_TRACE(id);
        EXPECT_EQ(mark.method, "POST");
        EXPECT_EQ(mark.url(), "http://" + web().base() + "event?log=" + head + id + ",0," + accounts[0].openid);
        EXPECT_EQ(mark.body, "");
    }
}

}  // namespace
