#include "flow_support.h"

#include "login/LoginSSO.h"

namespace logintest {
namespace {

using Names = std::vector<std::string>;

class SsoTest : public FlowTest {
protected:
    // The iOS host answers a sign-in with the user id and token.
    static void iosAnswers(const char* method, std::string userid, std::string token) {
        // The lambda holds its own copies of both strings, as it runs when the sign-in is called,
        // after this function has returned. The user id and token travel through the callback
        // found in the call's dict; the returned result carries no data.
        platform::HostBridge::setResponder("SSOUtil", method, [userid, token](const platform::BridgeCall& call) {
            platform::HostBridge::invokeCallback(call.dict.at("callback").callback(),
                                                 platform::BridgeArgs(platform::BridgeDict{{"userid", userid}, {"token", token}}));
            return platform::BridgeResult{true, {}};
        });
    }
};

TEST_F(SsoTest, AnAndroidQQSignInSavesTheAccountAndTheNextLoginUsesItsChannel) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::QQ_AN_SERVER;
    // The display name comes through a callback of its own, before the sign-in string, which holds
    // only the account and the token.
    platform::HostBridge::deliverCallback("SetUserNameForOurChannel", platform::BridgeArgs({platform::BridgeValue("Skipper")}));
    frames(1);
    EXPECT_EQ(LoginCallBackFunForAccredit::userName(), "Skipper");
    PasswordLoginPanel::open();
    // The open panel, the set flag and the loading frame are there to be undone: a successful
    // sign-on has to clear all three.
    PasswordLoginPanel::setOutTimeFlag(true);
    LoadingFrame_Show();
    // The string is split at "|": "qquser77" becomes the account, the rest the token.
    LoginRequestForAccredit("qquser77|tok-secret-123");
    ASSERT_TRUE(settle());
    const standin::RecordedRequest req = web.requests("/account").back();
    // The names are compared as an ordered list. Android puts openid before account, while the iOS
    // request below puts account first and adds type.
    EXPECT_EQ(queryNames(req), (Names{"openid", "account", "token", "deviceType", "channel", "origin", "uniqueCode"}));
    EXPECT_EQ(req.param("account"), "qquser77");
    EXPECT_EQ(req.param("channel"), "45");
    EXPECT_TRUE(req.body.empty());

    const std::string openid = stored(LoginSystem::OPENID);
    ASSERT_FALSE(openid.empty());
    EXPECT_EQ(LoginSystem::getUserNameList(), Names{"Skipper"});
    EXPECT_EQ(LoginSystem::getChannelList(), Names{"45"});
    EXPECT_EQ(stored(LoginSystem::TOKEN_UNIQUE), openid);
    EXPECT_EQ(PasswordLoginPanel::instance(), nullptr);
    EXPECT_FALSE(PasswordLoginPanel::outTimeFlag());
    EXPECT_FALSE(busy());
    EXPECT_EQ(StartUp::globals().LOGIN_CHANNEL, StartUp::QQ_AN_SERVER);

    // Nothing is passed in: the game login takes the open id saved by the sign-on, and the channel
    // is still 45.
    LoginSystem::LoginRequest();
    ASSERT_TRUE(until([&] { return entered == 1; }));
    EXPECT_EQ(web.requests("/login").back().param("channel"), "45");
    EXPECT_EQ(web.requests("/login").back().param("openid"), openid);
    expectNoSecretLogged({"tok-secret-123", m_game->secret()});
}

TEST_F(SsoTest, AndroidFailuresRestoreTheChannelAndToastASecondLater) {
    // An answer of a bare digit is an error code, not an account. Code 2 has a text of its own; 3
    // and 4 share one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2", text("login_txt_errorSDK_for_WX")}, {"3", text("login_txt_errorSDK")}, {"4", text("login_txt_errorSDK")}};
    for (const auto& [code, toast] : cases) {
        StartUp::globals().LOGIN_CHANNEL = StartUp::WX_AN_SERVER;
        LoadingFrame_Show();
        CallWebErrorMessageShow(1);  // a toast to tell the late one from
        LoginRequestForAccredit(code);
        EXPECT_EQ(StartUp::globals().LOGIN_CHANNEL, StartUp::OLNA_SERVER);
        // The channel is back at once, but the toast is still the earlier one. The error's own
        // toast comes about a second later, hence the wait of 1.1 seconds.
        EXPECT_EQ(lastToast(), text("login_txt_web_error_1"));
        seconds(1.1);
        EXPECT_EQ(lastToast(), toast) << code;
        EXPECT_FALSE(busy());
    }
    // The error codes end on the client; none of them reaches the web service.
    EXPECT_TRUE(web.requests("/account").empty());

    // Without "|" the request goes out empty and the service's refusal is shown.
    StartUp::globals().LOGIN_CHANNEL = StartUp::QQ_AN_SERVER;
    LoginRequestForAccredit("garbled");
    ASSERT_TRUE(settle());
    EXPECT_EQ(web.requests("/account").back().param("account"), "");
    EXPECT_EQ(web.requests("/account").back().param("token"), "");
    EXPECT_EQ(lastToast(), text("login_txt_web_error_3"));
    EXPECT_EQ(StartUp::globals().LOGIN_CHANNEL, StartUp::OLNA_SERVER);
    EXPECT_TRUE(LoginSystem::getOpenIdList().empty());

    // A sign-on answered without an open id keeps no account.
    StartUp::globals().LOGIN_CHANNEL = StartUp::QQ_AN_SERVER;
    // Code 0 alone does not make a sign-on: without an openid in the content, the client shows an
    // error and saves nothing.
    web.login().forceBody("/account", R"({"code":0,"content":{"params":"Skipper"}})");
    LoadingFrame_Show();
    LoginRequestForAccredit("qquser77|tok");
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), text("login_txt_error_3"));
    EXPECT_FALSE(busy());
    EXPECT_TRUE(LoginSystem::getOpenIdList().empty());
    EXPECT_EQ(stored(LoginSystem::OPENID), "");
}

TEST_F(SsoTest, AnAndroidSignInWithoutANameSavesTheDefaultName) {
    StartUp::globals().LOGIN_CHANNEL = StartUp::WX_AN_SERVER;
    LoginRequestForAccredit("wxuser|tok");
    ASSERT_TRUE(settle());
    // No name callback came before this sign-in, so the account is saved under "9527".
    EXPECT_EQ(LoginSystem::getUserNameList(), Names{"9527"});
    EXPECT_EQ(LoginSystem::getChannelList(), Names{"53"});
}

TEST_F(SsoTest, IosWeChatSignInAsksToLogInOnlyForAKnownName) {
    platform::Platform::setTarget("ios");
    iosAnswers("WXSSO", "42", "wx-token-9");
    IosSSO::wxSSO();
    frames(1);  // the host's answer arrives
    ASSERT_TRUE(settle());
    auto req = web.requests("/account").back();
    EXPECT_EQ(queryNames(req),
              (Names{"account", "openid", "token", "deviceType", "channel", "origin", "uniqueCode", "type"}));
    // The saved name is "Weixin" plus the user id, here Weixin42. It is not yet in the list on the
    // first sign-in, so type goes out empty. The second sign-in finds it, sends "login" and adds
    // no second entry.
    EXPECT_EQ(req.param("type"), "");
    EXPECT_EQ(req.param("channel"), "54");
    EXPECT_EQ(LoginSystem::getUserNameList(), Names{"Weixin42"});
    EXPECT_EQ(LoginSystem::getChannelList(), Names{"54"});
    EXPECT_EQ(StartUp::globals().LOGIN_CHANNEL, StartUp::WX_IOS_SERVER);
    EXPECT_FALSE(busy());

    IosSSO::wxSSO();
    frames(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(web.requests("/account").back().param("type"), "login");
    EXPECT_EQ(LoginSystem::getUserNameList(), Names{"Weixin42"});

    // A refusal puts the build's channel back.
    web.login().forceCode("/account", 9);
    iosAnswers("QQSSO", "7", "t");
    IosSSO::qqSSO();
    frames(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(lastToast(), text("login_txt_web_error_9"));
    // The channel stood at WX_IOS_SERVER after the sign-ins above, so this value shows a real
    // reset and not one that was never changed.
    EXPECT_EQ(StartUp::globals().LOGIN_CHANNEL, StartUp::OLNA_SERVER);
    expectNoSecretLogged({"wx-token-9"});
}

}  // namespace
}  // namespace logintest
