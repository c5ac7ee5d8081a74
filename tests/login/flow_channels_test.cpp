/*
 * Runs logins for several channels through LoginSystem::LoginRequest and checks what reaches the
 * web service, the host and the game server. The channel is a global set before each request and
 * decides the path: a direct web login, an SDK login on the host, or an adapter that was plugged
 * in. Tokens come back from the host through a handed-over callback or by a registered name, and
 * an accepted one leads to a web request and then into the game. Recorded requests and host calls
 * pile up during a test, so the checks read the latest one or compare totals.
 */
#include "flow_support.h"

namespace logintest {
namespace {

using Names = std::vector<std::string>;

int hostCalls(std::string_view method) {
    int n = 0;
    // This covers every call recorded so far and compares the method name only, not the class.
    // Later checks in a test therefore expect running totals.
    for (const auto& c : platform::HostBridge::calls())
        if (c.method == method) ++n;
    return n;
}

// The host answers an SDK login with this text through the handed-over callback.
void sdkAnswers(const char* cls, const char* method, std::string text) {
    platform::HostBridge::setResponder(cls, method, [text](const platform::BridgeCall& call) {
        // The callback is called before the responder returns, so the token arrives while the
        // login call is still running. The first argument has to be that callback.
        platform::HostBridge::invokeCallback(call.args.at(0).callback(), platform::BridgeArgs({platform::BridgeValue(text)}));
        return platform::BridgeResult{true, {}};
    });
}

TEST_F(FlowTest, ATencentLoginSendsThePlatformIdAndTokenAndKeepsTheKind) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::TENCETN_SERVER;
    // The text is split at "|": "pf-open-1" goes out as pf_openid and "qq-token-77" as the token.
    LoginForQQPanel::onWXAnswer("pf-open-1|qq-token-77");  // the WeChat sign-in's answer
    LoadingFrame_Show();
    LoginSystem::LoginRequest();
    ASSERT_TRUE(until([&] { return entered == 1; }));
    const standin::RecordedRequest req = web.requests("/platform/login").back();
    EXPECT_EQ(queryNames(req),
              (Names{"channel", "region", "deviceType", "pf_openid", "token", "authType", "origin", "uniqueCode"}));
    EXPECT_EQ(req.param("authType"), "2");
    EXPECT_EQ(LoginSystem::getTeninfo(), (std::pair<std::string, std::string>{"2", "qq-token-77"}));
    // The platform id stays the last login's id; the account's openid is the current one.
    EXPECT_EQ(stored(LoginSystem::TOKEN_UNIQUE), "pf-open-1");
    EXPECT_FALSE(stored(LoginSystem::OPENID).empty());
    expectNoSecretLogged({"qq-token-77", m_game->secret()});

    // Data without "|" sends both empty.
    LoginForQQPanel::onWXAnswer("broken");
    LoginSystem::LoginRequest();
    ASSERT_TRUE(settle());
    EXPECT_EQ(web.requests("/platform/login").back().param("pf_openid"), "");
    EXPECT_EQ(web.requests("/platform/login").back().param("token"), "");
    // The second login did send its request, but it opened no further game connection.
    EXPECT_EQ(m_game->connections(), 1u);
}

TEST_F(FlowTest, SdkChannelsLogInThroughTheHostOrTheirAdapter) {
    // UC: a one-character token is a failed SDK login.
    StartUp::globals().LOGIN_CHANNEL = StartUp::UC_SERVER;
    sdkAnswers("com/tolvane/games/velmora/UCHelper", "ucSdkLogin", "0");
    LoadingFrame_Show();
    LoginSystem::LoginRequest();
    frames(1);
    EXPECT_FALSE(busy());
    // The failed SDK login stops at the host: the overlay goes down and no web request is made.
    EXPECT_TRUE(web.requests("/platform/common/login").empty());

    // Andgame: the token goes out twice and the reply starts the game.
    StartUp::globals().LOGIN_CHANNEL = StartUp::ANDGAME_SERVER;
    sdkAnswers("com/tolvane/games/velmora/AndgameHelper", "login", "and-token-5");
    LoginSystem::LoginRequest();
    frames(1);
    ASSERT_TRUE(until([&] { return entered == 1; }));
    auto req = web.requests("/platform/common/login").back();
    // The names are compared as a list, so their order in the query is checked as well as their
    // presence.
    EXPECT_EQ(queryNames(req),
              (Names{"channel", "region", "deviceType", "token", "pf_openid", "origin", "uniqueCode"}));
    EXPECT_EQ(req.param("pf_openid"), "and-token-5");

    // An SDK channel with an adapter plugged in goes to it; one without only lowers the overlay.
    int adapterCalls = 0;
    LoginSystem::setChannelLogin(StartUp::MI_SERVER, [&] { ++adapterCalls; });
    StartUp::globals().LOGIN_CHANNEL = StartUp::MI_SERVER;
    LoginSystem::LoginRequest();
    EXPECT_EQ(adapterCalls, 1);
    // Passing null unplugs the adapter. It also has to go before the test ends, because it refers
    // to a local counter.
    LoginSystem::setChannelLogin(StartUp::MI_SERVER, nullptr);
    LoadingFrame_Show();
    LoginSystem::LoginRequest();
    EXPECT_EQ(adapterCalls, 1);
    EXPECT_FALSE(busy());
    // The one connection is from the Andgame login. Neither of the later channel attempts added
    // another.
    EXPECT_EQ(m_game->connections(), 1u);
}

TEST_F(FlowTest, ACoolpadUserChangeIsLoggedOutOnTheNextLogin) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::COOLPAD_SERVER;
    store(LoginSystem::COOLPAD_CHANGEUSER, "YES");
    LoginSystem::LoginRequest();
    EXPECT_EQ(hostCalls("SetCoolPadChangeFunc"), 1);
    EXPECT_EQ(hostCalls("loginOut"), 1);
    // The stored "YES" turns this login into a logout. The flag is set to "NO" on the way, so the
    // next request logs in normally and does not log out again.
    EXPECT_EQ(hostCalls("login"), 0);
    EXPECT_EQ(stored(LoginSystem::COOLPAD_CHANGEUSER), "NO");
    LoginSystem::LoginRequest();
    EXPECT_EQ(hostCalls("login"), 1);
}

TEST_F(FlowTest, PpLoginsComeBackFromTheHostByName) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::PP_SERVER;
    LoginSystem::LoginRequest();
    EXPECT_EQ(hostCalls("showPPLogin"), 1);
    LoadingFrame_Show();
    // An empty token is how the host reports a failed login here: the overlay is lowered and
    // nothing is sent.
    platform::HostBridge::deliverCallback("LoginRequestForPP", platform::BridgeArgs({platform::BridgeValue("")}));
    frames(1);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(web.requests("/platform/common/login").empty());

    platform::HostBridge::deliverCallback("LoginRequestForPP", platform::BridgeArgs({platform::BridgeValue("pp-tok")}));
    frames(1);
    ASSERT_TRUE(until([&] { return entered == 1; }));
    // This channel sends neither pf_openid nor uniqueCode, and unlike the Tencent login it leaves
    // no platform id in the store.
    EXPECT_EQ(queryNames(web.requests("/platform/common/login").back()),
              (Names{"channel", "region", "deviceType", "token", "origin"}));
    EXPECT_TRUE(stored(LoginSystem::TOKEN_UNIQUE).empty());
}

}  // namespace
}  // namespace logintest
