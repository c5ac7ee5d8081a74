// The recharge screen's own purchase branches, for the channel builds whose SDK it calls itself
// (no adapter of ours between): each build logs in as it does, opens the recharge screen from the
// harbour and taps a pack; the SDK gets the pack, the price and the pay user info. A guest of the
// App Store is sent to bind an e-mail first; the month card cannot be bought again too early.

#include "channels/channel_env.h"

#include "channels/ChannelIds.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "login/RegistBindEmailPanel.h"

namespace {

using channeltest::Answer;
using channeltest::ChannelTest;

struct PayCall {
    std::string method;
    std::string arg;  // the first text argument, or a member of an iOS map ("key=value"); "" any
};

struct Case {
    const char* name;
    int channel;
    std::string loginClass;  // the channel's Android helper; "" the own-account login
    std::string loginMethod;
    std::string answer;
    std::string payClass;
    std::vector<PayCall> calls;  // in order; {} none
    int pack = 6;
};

// The pay user info of the player: uid, open id, region, pack, device model, origin.
std::string payInfo(int pack) {
    const IODefines::Values& io = IODefines::values();
    return io.uid + "_" + io.openid + "_" + io.region + "_" + std::to_string(pack) + "_" + LoginSystem::GetModel() + "_7";
}

const Case kCases[] = {
    {"UC", Channels::UC_SERVER, "UCHelper", "ucSdkLogin", "TOK-UC", "UCHelper",
     {{"ucSetInfo", "info"}, {"ucSetPrice", "648"}, {"ucSdkPay", ""}}},
    {"Coolpad", Channels::COOLPAD_SERVER, "CoolpadHelper", "login", "TOK-CP", "CoolpadHelper",
     {{"CoolPadSetInfo", "info"},
      {"CoolPadSetPrice", "648"},
      {"CoolPadSetWaresid", "6"},
      {"CoolPadSetpayurl", "payurl:coolpad/payCallback"},
      {"CoolPadSdkPay", ""}}},
    // Pack 6 of AndGame needs no bill number: the account info is built here.
    {"AndGame", Channels::ANDGAME_SERVER, "AndgameHelper", "login", "TOK-AG", "AndgameHelper",
     {{"AndGameSetAccountInfo", ""},
      {"AndGameSetAccountAliPayInfo", "info"},
      {"AndGameSetInfo", ""},
      {"AndGameSetpayurl", "payurl:alipay/payCallback"},
      {"AndGameSetPrice", "648"},
      {"pay", "6"}}},
    // A guest of the App Store binds an e-mail before any purchase.
    {"AppStoreGuest", Channels::APPSTORE_SERVER, "", "", "", "IOSPayUtil", {}},
    // The month card, 12 days left, cannot be bought again while 5 or more remain.
    {"MonthCardTooEarly", Channels::UC_SERVER, "UCHelper", "ucSdkLogin", "TOK-UC", "UCHelper", {}, 7},
};

class PurchaseStart : public ChannelTest, public ::testing::WithParamInterface<Case> {
protected:
    int channel() const override { return GetParam().channel; }
    void beforeLaunch() override {
        standin::VersionReply v;
        v.payUrl = web().base();
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
    }
    void SetUp() override {
        ChannelTest::SetUp();
        player()["monthcardid"] = 7;
        player()["monthcarddate"] = 12;
    }
};

TEST_P(PurchaseStart, TheTappedPackGoesToTheChannelsSdk) {
    const Case& c = GetParam();
    if (c.loginClass.empty()) {
        ASSERT_NO_FATAL_FAILURE(logIn());
    } else {
        scriptAnswer(std::string(channeltest::kPkg) + c.loginClass, c.loginMethod, Answer(c.answer));
        ASSERT_NO_FATAL_FAILURE(channelLogIn());
    }
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    platform::HostBridge::clearCalls();
    tap(card(c.pack));
    play(10);
    std::vector<platform::BridgeCall> made;
    for (const auto& call : platform::HostBridge::calls())
        if (call.className == c.payClass || call.className == channeltest::kPkg + c.payClass) made.push_back(call);
    ASSERT_EQ(made.size(), c.calls.size()) << describeCalls();
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(c.calls[i].method);
        EXPECT_EQ(made[i].method, c.calls[i].method);
        const std::string& want = c.calls[i].arg;
        if (want.empty()) continue;
        {
            ASSERT_FALSE(made[i].args.empty());
            std::string expected = want;
            if (want == "info") expected = payInfo(c.pack);
            if (want.rfind("payurl:", 0) == 0) expected = web().base() + want.substr(7);
            EXPECT_EQ(made[i].args[0].text(), expected);
        }
    }
    if (c.channel == Channels::APPSTORE_SERVER) {
        EXPECT_NE(RegistBindEmailPanel::instance(), nullptr) << "a guest binds an e-mail first";
    }
    if (c.pack == 7) {
        EXPECT_EQ(lastToast(), Config_LocaleText::lang("panel_vippay_monthLimit", 5));
    }
    expectLogFreeOf({c.answer, game().secret()});
    expectStoreFreeOf({c.answer, game().secret()});
}

INSTANTIATE_TEST_SUITE_P(Channels, PurchaseStart, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
