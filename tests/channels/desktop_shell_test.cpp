// On the desktop the host shell of the running client is the stand-in scenario's script, as
// scripts/run hands it over: each channel build logs in through its SDK's scripted answer and
// reaches the harbour, and a tapped recharge pack goes to the channel's SDK, which settles it with
// the stand-in's pay service; the game server credits it, and the player sees the diamonds and
// the first-charge notice. The App Store build's share is posted by the scripted shell and
// rewarded. No host call on the way is left unanswered.

#include "channels/channel_env.h"

#include "channels/ChannelIds.h"
#include "channels/MonthCardPanel.h"
#include "frame/IODefines.h"
#include "login/LoginAccounts.h"
#include "login/LoginForQQPanel.h"
#include "player/PlayerOptData.h"
#include "profile/ShareSystem.h"
#include "profile/SystemSetingPanel.h"

#include <fstream>

namespace {

using channeltest::ChannelTest;

constexpr const char* kSample = VELMORA_RES_DIR "/../tools/standin/scenarios/sample.json";

// The sample scenario's script, pointed at this test's stand-in instead of the default port.
std::string scriptFor(const std::string& webBase, const std::string& folder) {
    std::ifstream in(kSample);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const std::string from = "127.0.0.1:18480/";
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + webBase.size()))
        s.replace(at, from.size(), webBase);
    const std::string path = folder + "host-script.json";
    std::ofstream(path, std::ios::binary) << s;
    return path;
}

// The host calls that no script answers: the desktop's own device values.
bool desktopDefault(const std::string& line) {
    for (const char* m : {".getDeviceName", ".getUUID", ".getBuild", ".getMacAdd", ".getIDFA"})
        if (line.find(m) != std::string::npos) return true;
    return false;
}

class DesktopShell : public ChannelTest {
protected:
    void beforeLaunch() override {
        // The pay service of the AS channel and the activity service are the stand-in too.
        standin::VersionReply v;
        v.payUrl = web().base();
        v.activeUrl = web().base().substr(0, web().base().size() - 1);
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
        ASSERT_TRUE(platform::HostBridge::setScriptFile(scriptFor(web().base(), writableDir())));
    }
    void TearDown() override {
        ChannelTest::TearDown();
        platform::HostBridge::setScriptFile("");
    }
    static std::string unanswered() {
        std::string out;
        for (const std::string& line : platform::Log::captured())
            if (line.find("HostBridge: unscripted call") != std::string::npos && !desktopDefault(line))
                out += line + "\n";
        return out;
    }
    // From the harbour: pack 6 bought on the recharge screen, as the player sees it settled.
    void buyPackSix() {
        ASSERT_NO_FATAL_FAILURE(openRecharge());
        const int cash = PlayerOptData::getCash();
        ASSERT_NE(card(6), nullptr);
        tap(card(6));
        ASSERT_TRUE(playUntil([] { return FirstChargeAlert::instance() != nullptr; }))
            << "the first-charge notice; host calls: " << describeCalls() << "; web: " << describeWeb();
        EXPECT_EQ(FirstChargeAlert::instance()->packId(), 6);
        EXPECT_EQ(PlayerOptData::getCash(), cash + 6480 + 6480) << "the pack and its first-purchase bonus";
        ASSERT_EQ(payNotices().size(), 1u) << "one settled payment";
        EXPECT_TRUE(playUntil([] { return !busy(); })) << "the SDK's pay result takes the overlay down";
    }
    std::vector<standin::RecordedRequest> payNotices() {
        std::vector<standin::RecordedRequest> out;
        for (const auto& r : web().requests())
            if (r.path.size() > 12 && r.path.compare(r.path.size() - 12, 12, "/payCallback") == 0) out.push_back(r);
        return out;
    }
};

struct Case {
    const char* name;
    int channel;
    bool ownLogin = false;     // the login web service's own login; no SDK login
    const char* bill = "";     // the bill-number request that carries the identity and the pack
    const char* token = "";    // the script's SDK token, whose account the web service knows already
};

const Case kCases[] = {
    {"PP", 10, false, "/pp/billno", "desktop-pp-token"},        {"UC", 12},        {"QiHoo360", 13}, {"MI", 14},        {"Baidu", 15},
    {"Wandoujia", 16}, {"DL", 17},        {"Huawei", 18},   {"Lenovo", 19},    {"Gionee", 20, false, "/gionee/billno", "desktop-gionee-token"},
    {"Oppo", 21},      {"AnZhi", 22},     {"YYH", 24},      {"KS", 26},        {"Meizu", 27},
    {"HTC", 28},       {"Youku", 29},     {"Sogou", 30},    {"Muzhiwan", 31},  {"IOS91", 35},
    {"Kuaiyong", 36, false, "/kuaiyong/billno", "desktop-ky-token"},  {"Tongbu", 37},    {"ITools", 38},   {"Coolpad", 42},   {"Vivo", 50},
    {"IApple", 65},    {"HaiMa", 66, true}, {"AS", 67},     {"XY", 68},        {"XunLei", 70},
    {"PPS", 71},       {"AndGame", 72},   {"OuPeng", Channels::OUPENG_SERVER}, {"PPW", Channels::PPW_SERVER},
};

class EachChannelOnTheDesktop : public DesktopShell, public ::testing::WithParamInterface<Case> {
protected:
    int channel() const override { return GetParam().channel; }
};

TEST_P(EachChannelOnTheDesktop, LogsInAndItsSdkSettlesATappedPackWithThePayService) {
    const Case& c = GetParam();
    // An open id that percent-encoding would change: the bill number carries it as it stands.
    const std::string openid = std::string(c.name) + ":oid/" + std::to_string(c.channel);
    if (*c.token) {
        standin::WebAccount known;
        known.openid = openid;
        known.social = std::to_string(c.channel) + ":" + c.token;
        web().login().addAccount(known);
    }
    if (c.ownLogin) {
        ASSERT_NO_FATAL_FAILURE(logIn());
    } else {
        ASSERT_NO_FATAL_FAILURE(channelLogIn());
        const auto logins = webRequests("/platform/common/login");
        ASSERT_EQ(logins.size(), 1u) << describeWeb();
        EXPECT_EQ(logins[0].param("channel"), std::to_string(c.channel));
        EXPECT_EQ(logins[0].param("token").value_or("").rfind("desktop-", 0), 0u) << "the script's SDK token";
    }
    ASSERT_NO_FATAL_FAILURE(buyPackSix());
    if (*c.bill) {
        const auto bills = webRequests(c.bill);
        ASSERT_EQ(bills.size(), 1u);
        EXPECT_EQ(bills[0].rawQuery,
                  "openid=" + openid + "&region=1&uid=" + game().uid() + "&deviceType=unknown&itemId=6&origin=7");
    }
    EXPECT_EQ(unanswered(), "");
}

INSTANTIATE_TEST_SUITE_P(Channels, EachChannelOnTheDesktop, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The Tencent build signs in with QQ on its own screen, then logs in with the SDK's answer.
class TencentOnTheDesktop : public DesktopShell {
protected:
    int channel() const override { return Channels::TENCETN_SERVER; }
};

TEST_F(TencentOnTheDesktop, SignsInWithQqAndItsSdkSettlesATappedPack) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([] { return LoginForQQPanel::instance() != nullptr; })) << "the QQ and WeChat sign-in";
    play(5);
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_qq"), "btn"));
    ASSERT_TRUE(playUntil([] { return LoginForQQPanel::instance() == nullptr; })) << describeCalls();
    play(30);  // the sign-in screen's close lets go of the touch
    ASSERT_NO_FATAL_FAILURE(pressLogin());
    ASSERT_TRUE(playUntil([] { return BaseScene::shown() != nullptr && SceneSystem::currentUIAs<BaseUI>(); }))
        << "the harbour; web: " << describeWeb();
    play(10);
    const auto logins = webRequests("/platform/login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].param("token"), "desktop-qq-token");
    ASSERT_NO_FATAL_FAILURE(buyPackSix());
    // The SDK's values, its pfkey already encoded, go as they stand, the pack after the pay token.
    const auto bills = webRequests("/qq/billno");
    ASSERT_EQ(bills.size(), 1u);
    const IODefines::Values& io = IODefines::values();
    EXPECT_EQ(bills[0].rawQuery,
              "qq_openid=desktop-qq&openkey=desktop-qq-openkey&pay_token=desktop-qq-paytoken&itemId=6"
              "&pf=desktop-qq_m_qq-2001-android&pfkey=desktop%2Bpfkey%3D&openid=" + io.openid + "&region=" + io.region +
              "&uid=" + io.uid + "&deviceType=" + LoginSystem::GetModel() + "&origin=7");
    EXPECT_EQ(unanswered(), "");
}

class AppStoreOnTheDesktop : public DesktopShell {
protected:
    int channel() const override { return Channels::APPSTORE_SERVER; }
};

TEST_F(AppStoreOnTheDesktop, TheSettingsShareIsPostedByTheShellAndRewarded) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    tap(toolkit::findWidget<engine::Button>(hud("bottomRight", "sys_btn/open_btn"), "btn"));
    play(10);
    tap(toolkit::findWidget<engine::Button>(hud("bottomRight", "gongneng_btn/sys_btn"), "btn"));
    ASSERT_TRUE(playUntil([] { return SystemSetingPanel::instance() != nullptr; })) << "the settings screen";
    play(5);
    tap(toolkit::findWidget<engine::Button>(panelWidget("btn_share"), "btn_red"));
    ASSERT_NE(AlertShare::instance(), nullptr);
    tap(panelWidget("btn_circle"));
    ASSERT_TRUE(playUntil([this] { return web().requests("/share").size() == 1; })) << describeCalls();
    EXPECT_EQ(web().requests("/share")[0].param("channel"), "44");
    EXPECT_EQ(unanswered(), "");
}

}  // namespace
