// The AS bill number goes to the pay service's address as the version reply announced it,
// followed by the path: with the pay service's own scheme when the address has none (plain http by
// default, whatever its host: here "127.1", which the client cannot tell is this machine), the
// address's own scheme when it has one, and nowhere when no address was announced.

#include "channels/channel_env.h"

#include "channels/ChannelFrame.h"
#include "frame/IODefines.h"

namespace {

using channeltest::Answer;
using channeltest::ChannelTest;

struct Case {
    const char* name;
    std::string payUrl;     // the version reply's payUrl, "@" standing for the stand-in's host and port
    const char* payScheme;  // the build file's payScheme, or none
    std::string address;    // where the bill number goes, "@" as above; "" nowhere
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"NoSchemeGoesOverThePayServicesScheme", "@/", nullptr, "http://@/i4/billno"},
    {"AnAnnouncedSchemeIsKept", "http://@/", "https", "http://@/i4/billno"},
    {"NoAddressSendsNothing", "", nullptr, ""},
};

class AsBillNumber : public ChannelTest, public ::testing::WithParamInterface<Case> {
protected:
    int channel() const override { return 67; }  // AS, whose bill number comes from the pay service
    // "@" as the client is given it, or as the service sees it arrive (the Host header).
    std::string here(std::string s, const char* host = "127.1") {
        if (const auto at = s.find('@'); at != std::string::npos)
            s.replace(at, 1, std::string(host) + ":" + std::to_string(web().port()));
        return s;
    }
    nlohmann::json buildSettings() override {
        nlohmann::json b = ChannelTest::buildSettings();
        if (GetParam().payScheme) b["payScheme"] = GetParam().payScheme;
        return b;
    }
    void beforeLaunch() override {
        standin::VersionReply v;
        v.payUrl = here(GetParam().payUrl);
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
    }
};

TEST_P(AsBillNumber, IsAnEmptyPostToTheAnnouncedPayAddress) {
    const Case& c = GetParam();
    scriptAnswer("AsHelper", "Login",
                 Answer(platform::BridgeDict{{"status", 0}, {"uid", "as1"}, {"token", "TOK-AS"}}, "LoginRequestForASCallBack"));
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    platform::Log::clear();
    tap(card(6));
    if (c.address.empty()) {
        ASSERT_TRUE(playUntil([] { return platform::Log::count("Http: POST i4/billno failed") > 0; }));
        play(10);
        EXPECT_EQ(platform::Log::count("Http: POST http"), 0) << "no built-in host";
        EXPECT_TRUE(webRequests("/i4/billno").empty());
        EXPECT_TRUE(callsTo("AsHelper", "Pay").empty());
        EXPECT_FALSE(busy());
        EXPECT_EQ(lastToast(), Config_LocaleText::lang("login_txt_error", platform::Http::ErrorBadInput));
        return;
    }
    ASSERT_TRUE(playUntil([this] { return !webRequests("/i4/billno").empty(); })) << "the bill number";
    const auto sent = webRequests("/i4/billno");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    const std::string info = ChannelFrame::payUserInfo(6);
    EXPECT_EQ(info, IODefines::values().uid + "_" + IODefines::values().openid + "_" + IODefines::values().region +
                        "_6_" + ChannelFrame::model() + "_7");
    EXPECT_EQ(sent[0].url(), here(c.address, "127.0.0.1") + "?userInfo=" + platform::Http::encode(info));
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(platform::Log::count("Http: POST https://"), 0);
    ASSERT_TRUE(playUntil([] { return !callsTo("AsHelper", "Pay").empty(); }));
}

INSTANTIATE_TEST_SUITE_P(Pay, AsBillNumber, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
