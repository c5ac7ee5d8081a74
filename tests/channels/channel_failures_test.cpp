// The failure paths of the channel logins and payments: SDK cancels and malformed answers, the
// web service's refusals and an empty login list, several roles, and the payments whose bill
// number does not fit (an unknown pack, two purchases in flight).

#include "channels/channel_env.h"

#include "channels/CashDataLib.h"
#include "channels/ChannelAdapters.h"
#include "channels/ChannelFrame.h"
#include "login/LoginAccounts.h"
#include "login/LoginChoosePanel.h"
#include "frame/IODefines.h"
#include "support/GamePeer.h"
#include "platform/KeyValueStore.h"
#include "toolkit/AlertFrame.h"
#include "toolkit/Alerts.h"

namespace {

using channeltest::Answer;
using channeltest::ChannelTest;

struct LoginCase {
    const char* name;
    int channel;
    std::string cls, method;
    std::string answer;
    std::optional<std::string> webBody;  // the web service's forced answer
    bool requestSent;
    std::string toastKey;  // "" none
    std::string toastArg;  // the placeholder of the toast
};

const LoginCase kLogins[] = {
    {"HtcCancel", 28, "HTCHelper", "Login", R"({"status":1})", std::nullopt, false, "", ""},
    {"PpsFailure", 71, "PPSHelper", "login", R"({"status":0,"uid":"p","token":"t"})", std::nullopt, false, "", ""},
    {"MiOneCharacter", 14, "MIHelper", "login", "x", std::nullopt, false, "", ""},
    {"GioneeWithoutHash", 20, "JinliHelper", "login", "no-separator", std::nullopt, false, "login_txt_error_3", ""},
    {"HtcNotJson", 28, "HTCHelper", "Login", "status=0", std::nullopt, false, "login_txt_error_3", ""},
    {"EmptyContent", 14, "MIHelper", "login", "m|TOK", R"({"code":0,"content":[]})", true, "login_txt_error_3", ""},
    {"WebCode4", 14, "MIHelper", "login", "m|TOK", R"({"code":4})", true, "login_txt_web_error_10", "4"},
    {"WebCode10", 28, "HTCHelper", "Login", R"({"status":0,"token":"T"})", R"({"code":10})", true,
     "login_txt_web_error_11", ""},
    {"ReplyNotJson", 17, "DLHelper", "login", "d|TOK", "<html>", true, "login_txt_error_3", ""},
};

class ChannelLoginFailure : public ChannelTest, public ::testing::WithParamInterface<LoginCase> {
protected:
    int channel() const override { return GetParam().channel; }
};

TEST_P(ChannelLoginFailure, EndsTheLoginWithTheOverlayDownAndNothingStored) {
    const LoginCase& c = GetParam();
    scriptAnswer(std::string(channeltest::kPkg) + c.cls, c.method, Answer(c.answer));
    if (c.webBody) web().login().forceBody("/platform/common/login", c.webBody);
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    // The channel login's answer comes before the overlay's ten seconds run out, however slow
    // the machine.
    ASSERT_TRUE(awaitAnswers());
    play(60);
    EXPECT_EQ(webRequests("/platform/common/login").size(), c.requestSent ? 1u : 0u);
    EXPECT_FALSE(busy()) << "the overlay is down";
    if (c.toastKey.empty()) {
        EXPECT_EQ(lastToast(), "");
    } else if (c.toastArg.empty()) {
        EXPECT_EQ(lastToast(), lang(c.toastKey));
    } else {
        EXPECT_EQ(lastToast(), Config_LocaleText::lang(c.toastKey, c.toastArg));
    }
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "");
    EXPECT_TRUE(IODefines::values().secret.empty());
    EXPECT_EQ(BaseScene::shown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Channels, ChannelLoginFailure, ::testing::ValuesIn(kLogins),
                         [](const ::testing::TestParamInfo<LoginCase>& i) { return std::string(i.param.name); });

// An entry without a server or a port is taken as it stands: the connection made from it fails,
// and the failed connection ends in the restart alert.
class EntryWithoutAddressTest : public ChannelTest, public ::testing::WithParamInterface<const char*> {
protected:
    int channel() const override { return 14; }
};

TEST_P(EntryWithoutAddressTest, IsTakenAndItsFailedConnectionEndsInTheRestartAlert) {
    scriptAnswer(std::string(channeltest::kPkg) + "MIHelper", "login", Answer("m|TOK"));
    ASSERT_NO_FATAL_FAILURE(startServer());
    web().login().forceBody("/platform/common/login", std::string(R"({"code":0,"content":[{"openid":"o",)") +
                                                          GetParam() + R"("secret":"s","uid":"1","region":"1"}]})");
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    ASSERT_TRUE(playUntil([] { return GlobalSystem::alertOpen() || AlertFrame::instance() != nullptr; })) << "toast: " << lastToast();
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "o");
    EXPECT_EQ(BaseScene::shown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Channels, EntryWithoutAddressTest,
                         ::testing::Values(R"("port":4000,)", R"("server":"127.0.0.1",)"));

// An SDK that never answers does not hold the login screen for good: its login ends as a failed
// SDK answer ends, the overlay down with nothing sent or shown, and login can be tapped again.
class SilentSdkTest : public ChannelTest {
protected:
    int channel() const override { return 28; }
};

TEST_F(SilentSdkTest, ALoginTheSdkNeverAnswersEndsAsAFailedSdkAnswerDoes) {
    platform::HostBridge::setResponder(std::string(channeltest::kPkg) + "HTCHelper", "Login",
                                       [](const platform::BridgeCall&) { return platform::BridgeResult{true, {}}; });
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    play(10);
    EXPECT_TRUE(busy());
    playSeconds(12);
    EXPECT_FALSE(busy());
    EXPECT_EQ(lastToast(), "");
    EXPECT_TRUE(webRequests("/platform/common/login").empty());
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "");
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    EXPECT_EQ(callsTo("HTCHelper", "Login").size(), 2u);
    EXPECT_TRUE(busy());
}

// The open id is the account's name at the web service; an entry without one still connects with
// its server, port and credentials.
class NoOpenIdTest : public ChannelTest {
protected:
    int channel() const override { return 14; }
};

TEST_F(NoOpenIdTest, AnEntryWithoutAnOpenIdLogsIn) {
    scriptAnswer(std::string(channeltest::kPkg) + "MIHelper", "login", Answer("m|TOK"));
    ASSERT_NO_FATAL_FAILURE(startServer());
    const nlohmann::json entry = {{"server", "127.0.0.1"}, {"port", game().port()}, {"secret", game().secret()},
                                  {"uid", game().uid()},   {"region", "1"}};
    web().login().forceBody("/platform/common/login", nlohmann::json{{"code", 0}, {"content", {entry}}}.dump());
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
        << "the harbour; toast: " << lastToast();
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "");
}

// Once the SDK has answered, the channel login request waits for the web service's answer, however
// long: the login button's time-out was the SDK's. A service that answers nothing ends with the
// transfer's error, which takes the overlay down with its toast.
class SlowWebLoginTest : public ChannelTest {
protected:
    int channel() const override { return 28; }
    void beforeLaunch() override {
        standin::VersionReply v;
        v.url = "127.0.0.1:" + std::to_string(m_silent.port());  // the web service's address
        web().setVersionReply(v);
        // A device that has chosen its server asks the silent service for no default one, so the
        // login request is the only request out.
        platform::KeyValueStore::setString(std::string(LoginSystem::REGION), "1");
        ChannelTest::beforeLaunch();
    }
    // The connection that carries the login request, once it has come.
    bool loginArrived() {
        if (m_silent.connected()) m_silent.pump();
        if (m_silent.raw().find("platform/common/login") != std::string::npos) return true;
        m_silent.accept(0);
        return false;
    }
    testsupport::GamePeer m_silent;  // accepts, reads and answers nothing
};

TEST_F(SlowWebLoginTest, TheLoginRequestKeepsTheOverlayUntilItsAnswer) {
    scriptAnswer(std::string(channeltest::kPkg) + "HTCHelper", "Login", Answer(R"({"status":0,"token":"T3"})"));
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    ASSERT_TRUE(playUntil([this] { return loginArrived(); })) << "the channel login request";
    playSeconds(12);
    EXPECT_TRUE(busy()) << "no time-out while the request is out";
    EXPECT_NE(lastToast(), lang("loading_frame_error_1"));
    m_silent.closeConnection();
    ASSERT_TRUE(playUntil([] { return !busy(); })) << "the transfer's error";
    const std::string marked = Config_LocaleText::lang("login_txt_error", "|");  // the code's place
    EXPECT_EQ(lastToast().rfind(marked.substr(0, marked.find('|')), 0), 0u) << lastToast();
    EXPECT_NE(LoginUI::tree(), nullptr);
    EXPECT_EQ(BaseScene::shown(), nullptr);
}

// Several roles after a server merge: the role choice, and nothing stored until one is chosen.
class SeveralRolesTest : public ChannelTest {
protected:
    int channel() const override { return 28; }
};

TEST_F(SeveralRolesTest, TwoEntriesOpenTheRoleChoiceAndStoreNothing) {
    scriptAnswer(std::string(channeltest::kPkg) + "HTCHelper", "Login", Answer(R"({"status":0,"token":"T2"})"));
    web().login().forceBody("/platform/common/login",
                            R"({"code":0,"content":[{"openid":"a","server":"127.0.0.1","port":1,"secret":"s1","uid":"1",
                               "region":"1","name":"One"},{"openid":"b","server":"127.0.0.1","port":2,"secret":"s2",
                               "uid":"2","region":"2","name":"Two"}]})");
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_TRUE(playUntil([] { return NoticePanel::instance() != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    ASSERT_TRUE(playUntil([] { return topLayout().find("LoginChoose") != std::string::npos || LoginChoosePanel::instance(); }));
    EXPECT_EQ(LoginSystem::get(LoginSystem::OPENID), "");
    EXPECT_TRUE(IODefines::values().secret.empty());
}

// A PP bill number naming no pack of ours still goes to the SDK, with price 0 and no name.
class PpPayTest : public ChannelTest {
protected:
    int channel() const override { return 10; }
};

TEST_F(PpPayTest, ABillNumberForAnUnknownPackGoesToTheSdkWithPriceZeroAndNoName) {
    scriptAnswer("PPSystem", "showPPLogin", Answer("TOK-PP", "LoginRequestForPP"));
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    web().pay().forceBody("pp", R"({"code":0,"content":{"billno":"B-1","itemId":"99"}})");
    tap(card(6));
    ASSERT_TRUE(playUntil([] { return !callsTo("PPSystem", "exchangeGoods").empty(); }));
    const auto unknown = callsTo("PPSystem", "exchangeGoods")[0].dict;
    EXPECT_EQ(unknown.at("price").integer(), 0);
    EXPECT_EQ(unknown.at("billNO").text(), "B-1");
    EXPECT_EQ(unknown.at("name").text(), "");
    EXPECT_EQ(lastToast(), "");
    // A bill number for pack 6: its price and name.
    web().pay().forceBody("pp", std::nullopt);
    tap(card(6));
    ASSERT_TRUE(playUntil([] { return callsTo("PPSystem", "exchangeGoods").size() == 2; }));
    const auto known = callsTo("PPSystem", "exchangeGoods")[1].dict;
    EXPECT_EQ(known.at("price").integer(), 648);
    EXPECT_EQ(known.at("name").text(), CashDataLib::getDataById(6)->name);
}

// An AndGame bill number lost in transport is told with the toast of an unreadable answer and its
// code; nothing goes to the SDK.
class AndGameBillTest : public ChannelTest {
protected:
    int channel() const override { return 72; }
};

TEST_F(AndGameBillTest, ATransportErrorOfTheBillNumberIsToldWithItsCode) {
    scriptAnswer(std::string(channeltest::kPkg) + "AndgameHelper", "login", Answer("TOK-AG"));
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    platform::HostBridge::clearCalls();
    web().stop();  // the web service is gone
    tap(card(3));
    ASSERT_TRUE(playUntil([] { return lastToast() == Config_LocaleText::lang("login_txt_error_3", 7); }))
        << "toast: " << lastToast();
    EXPECT_TRUE(callsTo("AndgameHelper", "pay").empty());
}

// A Youku purchase from the recharge screen pays for its pack; the pending product is the last pay
// request's, so two requests before the first bill number both pay with the second one's product.
class YoukuPayTest : public ChannelTest {
protected:
    int channel() const override { return 29; }
};

TEST_F(YoukuPayTest, TheBillNumberPaysForThePendingProductOfTheLastRequest) {
    scriptAnswer(std::string(channeltest::kPkg) + "YouKuHelper", "Login",
                 Answer(R"({"status":0,"YouKuuid":"y","token":"TOK-YK2"})"));
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    tap(card(6));
    ASSERT_TRUE(playUntil([] { return callsTo("YouKuHelper", "Pay").size() == 1; }));
    std::vector<standin::RecordedRequest> bills;
    for (const auto& r : web().requests())
        if (r.path.find("youku/billno") != std::string::npos) bills.push_back(r);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0].method, "POST");
    EXPECT_EQ(bills[0].path, "//youku/billno");
    EXPECT_EQ(bills[0].rawQuery, "productId=6");
    EXPECT_EQ(bills[0].body, "");
    const auto first = nlohmann::json::parse(callsTo("YouKuHelper", "Pay")[0].args.at(0).text());
    EXPECT_EQ(first.at("productId").get<int>(), 6);
    EXPECT_EQ(first.at("price").get<long long>(), 64800);
    EXPECT_EQ(first.at("productName").get<std::string>(), CashDataLib::getDataById(6)->name);
    EXPECT_EQ(first.at("cpUserInfo").get<std::string>(), ChannelFrame::payUserInfo(6));
    EXPECT_EQ(first.at("NotifyUrl").get<std::string>(), "http://127.0.0.1/youku/notify");

    PlatformYouKu::PayRequestForYouKu("First", 6, 648);
    PlatformYouKu::PayRequestForYouKu("Second", 5, 328);
    ASSERT_TRUE(playUntil([] { return callsTo("YouKuHelper", "Pay").size() == 3; }));
    std::set<std::string> orders;
    for (std::size_t i = 1; i < 3; ++i) {
        const auto order = nlohmann::json::parse(callsTo("YouKuHelper", "Pay")[i].args.at(0).text());
        EXPECT_EQ(order.at("productId").get<int>(), 5);
        EXPECT_EQ(order.at("price").get<long long>(), 32800);
        EXPECT_EQ(order.at("productName").get<std::string>(), "Second");
        EXPECT_EQ(order.at("cpUserInfo").get<std::string>(), ChannelFrame::payUserInfo(5));
        orders.insert(order.at("order").get<std::string>());
    }
    EXPECT_EQ(orders.size(), 2u) << "each answer's own order";
}

// An iTools purchase holds the busy overlay from the tap through the SDK's purchase until the
// shell's pay-result call, so a pack tapped meanwhile starts no second purchase.
class IToolsPayTest : public ChannelTest {
protected:
    int channel() const override { return 38; }
    std::size_t bills() {
        std::size_t n = 0;
        for (const auto& r : web().requests())
            if (r.path.find("itools/billno") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(IToolsPayTest, TheOverlayStaysThroughTheSdksPurchaseUntilThePayResult) {
    scriptAnswer("SDKIToolsHelper", "loginITools", Answer("uit,TOK-IT", "LoginRequestForIOSItools"));
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    tap(card(6));
    ASSERT_TRUE(playUntil([] { return callsTo("SDKIToolsHelper", "payForITools").size() == 1; }));
    play(15);  // longer than an overlay takes to go
    EXPECT_TRUE(busy()) << "the SDK's purchase is under way";
    tap(card(5));
    play(15);
    EXPECT_EQ(bills(), 1u);
    EXPECT_EQ(callsTo("SDKIToolsHelper", "payForITools").size(), 1u);
    // The purchase ends: the next tap buys.
    platform::BridgeArgs result;
    result.values.emplace_back(std::string("0"));
    platform::HostBridge::deliverCallback("payResultCallBackForIOSItools", result);
    ASSERT_TRUE(playUntil([] { return !busy(); }));
    tap(card(5));
    ASSERT_TRUE(playUntil([] { return callsTo("SDKIToolsHelper", "payForITools").size() == 2; }));
    EXPECT_EQ(bills(), 2u);
    EXPECT_EQ(callsTo("SDKIToolsHelper", "payForITools")[1].dict.at("sale_id").text(), "5");
}

// The HTC payment carries the seven-field pay user info with this run's SDK token and pays with
// the signed order of the bill number.
class HtcPayTest : public ChannelTest {
protected:
    int channel() const override { return 28; }
};

TEST_F(HtcPayTest, TheBillNumberRequestCarriesThePayUserInfoAndTheSdkGetsTheSignedOrder) {
    scriptAnswer(std::string(channeltest::kPkg) + "HTCHelper", "Login",
                 Answer(R"({"status":0,"HTCuid":"h9","account":"a","accountSign":"s","token":"TOK_H"})"));
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    const auto login = webRequests("/platform/common/login").at(0);
    std::vector<std::string> keys;
    for (const auto& [k, v] : login.params) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"channel", "region", "pf_openid", "account", "accountSign", "deviceType",
                                              "token", "origin"}));
    EXPECT_EQ(login.param("origin"), "7");
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    tap(card(6));
    ASSERT_TRUE(playUntil([] { return !callsTo("HTCHelper", "Pay").empty(); }));
    const auto bill = webRequests("//htc/billno");
    ASSERT_EQ(bill.size(), 1u);
    const std::string info = bill[0].param("userInfo").value_or("");
    const IODefines::Values& io = IODefines::values();
    EXPECT_EQ(info, io.uid + "_" + io.openid + "_" + io.region + "_6_" + LoginSystem::GetModel() + "_7_TOK_H");
    const auto order = nlohmann::json::parse(callsTo("HTCHelper", "Pay")[0].args.at(0).text());
    EXPECT_TRUE(order.contains("orderinfo"));
    EXPECT_TRUE(order.at("sign").is_string());
}

}  // namespace
