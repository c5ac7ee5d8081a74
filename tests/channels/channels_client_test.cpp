// Each channel build logs in through its adapter over the scripted host shell and the stand-in
// web service, reaches the harbour against the stand-in game server, opens the recharge screen
// from the harbour and buys a pack: the SDK's pay call is made, with a bill number where the
// channel needs one. Nothing of the SDK token or the login secret reaches the log or the store.

#include "channels/channel_env.h"

#include "channels/ChannelIds.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "login/RegistBindEmailPanel.h"

namespace {

using channeltest::Answer;
using channeltest::ChannelTest;

// One row drives a whole run: the answer is scripted for the login class and method, the token is
// what the adapter must pull out of that answer, and the pay names identify the call that ends the
// test. A row with ownLogin leaves the login fields empty, since the test then neither scripts nor
// checks them.
struct Case {
    const char* name;
    int channel;
    std::string loginClass;
    std::string loginMethod;
    Answer answer;
    // Compared as a whole with the login request's token parameter, so it is the token alone: for
    // the answer "mi1|TOK-MI" it is "TOK-MI", without the user id or the separator.
    std::string token;  // the SDK token inside the answer
    std::string payClass;
    std::string payMethod;
    bool ownLogin = false;  // the own-account login of the login web service
};

// An SDK answer in the JSON form.
std::string j(const nlohmann::json& v) { return v.dump(); }

// The answers differ in shape as the adapters' parsers do: JSON text, a bare token, parts split by
// "|", "#" or a comma, a list, or a dictionary. The token's place differs too: it is last in
// "0,TOK-YYH" but in the middle of "b1,TOK-BD,2".
const Case kCases[] = {
    {"HTC", 28, "HTCHelper", "Login",
     {j({{"status", 0}, {"HTCuid", "h1"}, {"account", "acc"}, {"accountSign", "asg"}, {"token", "TOK-HTC"}})},
     "TOK-HTC", "HTCHelper", "Pay", false},
    {"KS", 26, "KSHelper", "Login", {j({{"token", "TOK-KS"}})}, "TOK-KS", "KSHelper", "Pay", false},
    {"Lenovo", 19, "com/tolvane/games/lenovo/LenovoHelper", "login", {"TOK-LEN"}, "TOK-LEN",
     "com/tolvane/games/lenovo/LenovoHelper", "pay", false},
    {"Meizu", 27, "MeizuHelper", "Login", {j({{"status", 0}, {"Meizuuid", "m1"}, {"token", "TOK-MZ"}})}, "TOK-MZ",
     "MeizuHelper", "Pay", false},
    {"OuPeng", Channels::OUPENG_SERVER, "OuPengHelper", "Login",
     {j({{"status", 0}, {"uid", "o1"}, {"token", "TOK-OP"}})}, "TOK-OP", "OuPengHelper", "Pay", false},
    {"PPS", 71, "PPSHelper", "login",
     {j({{"status", 1}, {"uid", "p1"}, {"token", "TOK-PPS"}, {"timestamp", "17"}})}, "TOK-PPS", "PPSHelper", "pay", false},
    {"PPW", Channels::PPW_SERVER, "PPWHelper", "Login",
     {j({{"status", 0}, {"time", "9"}, {"username", "pw"}, {"token", "TOK-PPW"}})}, "TOK-PPW", "PPWHelper", "Pay", false},
    {"QiHoo360", 13, "com/tolvane/games/qihoo/QihooHelper", "login", {"TOK-360"}, "TOK-360",
     "com/tolvane/games/qihoo/QihooHelper", "pay", false},
    {"Sogou", 30, "SogouHelper", "Login",
     {j({{"status", 0}, {"gid", "g"}, {"uid", "s1"}, {"token", "TOK-SG"}})}, "TOK-SG", "SogouHelper", "Pay", false},
    {"MI", 14, "MIHelper", "login", {"mi1|TOK-MI"}, "TOK-MI", "MIHelper", "pay", false},
    {"Vivo", 50, "MIHelper", "login", {"v1|TOK-VIVO"}, "TOK-VIVO", "MIHelper", "pay", false},
    {"XunLei", 70, "MIHelper", "login", {"x1|TOK-XL"}, "TOK-XL", "MIHelper", "pay", false},
    {"DL", 17, "DLHelper", "login", {"d1|TOK-DL"}, "TOK-DL", "DLHelper", "pay", false},
    {"AnZhi", 22, "AnZHelper", "login", {"a1|TOK-AZ"}, "TOK-AZ", "AnZHelper", "pay", false},
    {"Muzhiwan", 31, "MZWHelper", "login", {"TOK-MZW"}, "TOK-MZW", "MZWHelper", "pay", false},
    {"Gionee", 20, "JinliHelper", "login", {"j1#TOK-JL"}, "TOK-JL", "JinliHelper", "pay", false},
    {"Wandoujia", 16, "WandoujiaHelper", "login", {"w1#TOK-WDJ"}, "TOK-WDJ", "WandoujiaHelper", "pay", false},
    {"IOS91", 35, "SDK91Helper", "LoginFor91", Answer("u91,TOK-91", "LoginRequestForIOS91"), "TOK-91", "SDK91Helper",
     "buyFor91", false},
    {"ITools", 38, "SDKIToolsHelper", "loginITools", Answer("uit,TOK-IT", "LoginRequestForIOSItools"), "TOK-IT",
     "SDKIToolsHelper", "payForITools", false},
    {"Kuaiyong", 36, "KyHelper", "login", Answer("TOK-KY", "LoginRequestForKuaiyong"), "TOK-KY", "KyHelper", "pay", false},
    {"Tongbu", 37, "TbHelper", "login", Answer(std::vector<std::string>{"tb1", "TOK-TB"}, "LoginRequestForTongbu"), "TOK-TB", "TbHelper", "pay", false},
    {"AS", 67, "AsHelper", "Login",
     Answer(platform::BridgeDict{{"status", 0}, {"uid", "as1"}, {"token", "TOK-AS"}}, "LoginRequestForASCallBack"), "TOK-AS", "AsHelper",
     "Pay", false},
    {"IApple", 65, "IAppleHelper", "Login",
     Answer(platform::BridgeDict{{"status", 0}, {"uid", "ia1"}, {"token", "TOK-IA"}}, "LoginRequestForIAppleCallBack"), "TOK-IA",
     "IAppleHelper", "Pay", false},
    {"Baidu", 15, "BaiduHelper", "login", {"b1,TOK-BD,2"}, "TOK-BD", "BaiduHelper", "pay", false},
    {"Huawei", 18, "HuaweiHelper", "login", {"hw1,TOK-HW"}, "TOK-HW", "HuaweiHelper", "pay", false},
    {"Oppo", 21, "OppoHelper", "login", {"op1,TOK-OPPO"}, "TOK-OPPO", "OppoHelper", "pay", false},
    {"YYH", 24, "YYHHelper", "Login", {"0,TOK-YYH"}, "TOK-YYH", "YYHHelper", "Pay", false},
    {"Youku", 29, "YouKuHelper", "Login",
     {j({{"status", 0}, {"version", "1"}, {"sdkversion", "2"}, {"YouKuuid", "yk"}, {"token", "TOK-YK"}})},
     "TOK-YK", "YouKuHelper", "Pay", false},
    {"XY", 68, "XYSHelper", "Login",
     Answer(platform::BridgeDict{{"status", 0}, {"uid", "xy1"}, {"token", "TOK-XY"}}, "LoginRequestForXYCallBack"), "TOK-XY", "XYSHelper",
     "Pay", false},
    {"HaiMa", 66, "", "", Answer(), "", "HMHelper", "Pay", true},
};

// The channel comes from the row, so one test body runs once for each entry of kCases, each time
// launched as that channel's build.
class EachChannel : public ChannelTest, public ::testing::WithParamInterface<Case> {
protected:
    int channel() const override { return GetParam().channel; }
    // The pay service of the AS channel is the stand-in too; start-up reads the version answer.
    void beforeLaunch() override {
        // The reply has to be in place before the launch, and the base class's own preparation
        // still has to run after it.
        standin::VersionReply v;
        v.payUrl = web().base();
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
    }
};

// The stages depend on each other: the SDK's answer is scripted before the login that asks for it,
// the recharge screen is opened from the harbour, and the leak checks come last so that they cover
// login and payment alike.
TEST_P(EachChannel, LogsInThroughItsSdkAndPaysForAPackFromTheHarbour) {
    const Case& c = GetParam();
    // A bare class name such as "HTCHelper" gets the package prefix. A name with a slash is
    // already a full path, and an answer delivered to a global callback belongs to a class without
    // a package, so both are used as they stand; a prefix there would script a class the client
    // does not call.
    if (!c.ownLogin) scriptAnswer(c.loginClass.find('/') == std::string::npos && c.answer.global.empty()
                                      ? std::string(channeltest::kPkg) + c.loginClass
                                      : c.loginClass,
                                  c.loginMethod, c.answer);
    if (c.ownLogin) {
        ASSERT_NO_FATAL_FAILURE(logIn());
    } else {
        ASSERT_NO_FATAL_FAILURE(channelLogIn());
        // The recorded calls are looked up by the row's own class name, without the prefix that
        // scripting needed.
        ASSERT_FALSE(callsTo(c.loginClass, c.loginMethod).empty()) << "the SDK's login";
        const auto logins = webRequests("/platform/common/login");
        // Exactly one request: this guards the index below and also catches a login sent twice.
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0].param("channel"), std::to_string(c.channel));
        // A missing parameter compares unequal to any string, so it fails here as a wrong token
        // does.
        EXPECT_EQ(logins[0].param("token"), c.token);
        // The login state: the web service's open id, the connection's secret only in memory.
        EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), IODefines::values().openid);
        EXPECT_EQ(IODefines::values().secret, game().secret());
    }
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    engine::Node* pack = card(6);
    ASSERT_NE(pack, nullptr);
    tap(pack);
    // The pay call may have to wait for a bill number from the web service, so it is polled for
    // instead of expected right after the tap. Only the call itself is checked here, not its
    // arguments.
    ASSERT_TRUE(playUntil([&] { return !callsTo(c.payClass, c.payMethod).empty(); }))
        << "the SDK's pay call " << c.payClass << "." << c.payMethod;
    expectLogFreeOf({c.token, game().secret()});
    expectStoreFreeOf({c.token, game().secret()});
}

// The row's name becomes the end of the test's name, as in Channels/EachChannel.<test>/HTC, so it
// must be unique in the table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Channels, EachChannel, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The pay-callback address the SDK is handed is the build's default pay host followed by the
// channel's path: QiHoo 360's whatever pay address the version reply announces, the iOS store's
// while it announces none.
struct PayAddressCase {
    const char* name;
    int channel;
    bool announcedPayUrl;
    std::string payClass, payMethod;
    std::string member;    // the address's member of the pay JSON or the iOS map
    std::string expected;  // with the build's "payHost" "pay.build.test"
};

const PayAddressCase kPayAddresses[] = {
    {"QiHoo360", 13, true, "com/tolvane/games/qihoo/QihooHelper", "pay", "payUrl", "pay.build.test/qihoo/payCallback"},
    {"AppStore", 44, false, "IOSPayUtil", "payStartByLua", "appstoreUrl", "pay.build.test/ios/payCallback"},
};

class PayCallbackAddress : public ChannelTest, public ::testing::WithParamInterface<PayAddressCase> {
protected:
    int channel() const override { return GetParam().channel; }
    nlohmann::json buildSettings() override {
        // Only payHost is added; the base settings are kept, as the launch still needs them.
        nlohmann::json b = ChannelTest::buildSettings();
        b["payHost"] = "pay.build.test";
        return b;
    }
    void beforeLaunch() override {
        if (GetParam().announcedPayUrl) {
            standin::VersionReply v;
            v.payUrl = web().base();
            web().setVersionReply(v);
        }
        ChannelTest::beforeLaunch();
    }
};

TEST_P(PayCallbackAddress, IsTheBuildsPayHostFollowedByTheChannelsPath) {
    const PayAddressCase& c = GetParam();
    if (c.channel == 13) {
        // The row has no login names: the pay class, already a full path, serves as the login
        // class too.
        scriptAnswer(c.payClass, "login", Answer("TOK-360"));
        ASSERT_NO_FATAL_FAILURE(channelLogIn());
        ASSERT_NO_FATAL_FAILURE(openRecharge());
    } else {
        // The App Store's guest binds an account at the first tap; the second one buys.
        ASSERT_NO_FATAL_FAILURE(logIn());
        ASSERT_NO_FATAL_FAILURE(openRecharge());
        tap(card(6));
        // The guest's first tap must have opened the binding form instead of a purchase; the form
        // is used straight away below.
        ASSERT_NE(RegistBindEmailPanel::instance(), nullptr);
        engine::Node* form = RegistBindEmailPanel::instance()->layout();
        // Both password fields get the same text. Each pair holds two plain character pointers,
        // which gives the braced list the single element type the loop needs.
        for (auto [group, text] : {std::pair{"account_edit", "harbourmaster"}, std::pair{"pwd_edit", "secret99"},
                                   std::pair{"repwd_edit", "secret99"}, std::pair{"email_edit", "hm@harbour.net"}}) {
            auto* box = toolkit::findWidget(form, group)->getChildByName<engine::EditBox>("editbox");
            ASSERT_NE(box, nullptr) << group;
            box->enterText(text);
        }
        tap(toolkit::findWidget<engine::Button>(toolkit::findWidget(form, "btn_bind"), "btn_green"));
        ASSERT_TRUE(awaitAnswers());
        // The second tap has to wait until the account no longer counts as a guest's, or it would
        // meet the binding step again.
        ASSERT_TRUE(playUntil([] { return !LoginSystem::checkVisitor(); })) << "bound";
        play(5);
    }
    // For QiHoo 360 this is the first tap on the pack, for the App Store the second.
    tap(card(6));
    ASSERT_TRUE(playUntil([&] { return !callsTo(c.payClass, c.payMethod).empty(); })) << describeCalls();
    const platform::BridgeCall call = callsTo(c.payClass, c.payMethod)[0];
    // The address travels in one of two forms: a member of the map passed to an iOS class, or a
    // member of the JSON text in the first argument of other calls.
    if (call.kind == platform::BridgeCall::Kind::IosClass) {
        ASSERT_TRUE(call.dict.count(c.member)) << c.member;
        EXPECT_EQ(call.dict.at(c.member).text(), c.expected);
    } else {
        ASSERT_FALSE(call.args.empty());
        // Parsing without exceptions turns malformed text into a value that is no object, so the
        // next line fails and prints the text instead of the test ending in a throw.
        const nlohmann::json order = nlohmann::json::parse(call.args[0].text(), nullptr, false);
        ASSERT_TRUE(order.is_object()) << call.args[0].text();
        // An absent member reads as an empty string and so fails the comparison.
        EXPECT_EQ(order.value(c.member, ""), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, PayCallbackAddress, ::testing::ValuesIn(kPayAddresses),
                         [](const ::testing::TestParamInfo<PayAddressCase>& i) { return std::string(i.param.name); });

}  // namespace
