// The pay service is reached with its own scheme, plain http by default, whatever its host: here
// one written as a deployment writes it, "127.1", which the client cannot tell is this machine.

#include "channels/channel_env.h"

namespace {

using channeltest::Answer;
using channeltest::ChannelTest;

class PayServiceTest : public ChannelTest {
protected:
    int channel() const override { return 67; }  // AS, whose bill number comes from the pay service
    void beforeLaunch() override {
        standin::VersionReply v;
        v.payUrl = "127.1:" + std::to_string(web().port()) + "/";
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
    }
};

TEST_F(PayServiceTest, TheBillNumberOfThePayServiceIsAPlainHttpPost) {
    scriptAnswer("AsHelper", "Login",
                 Answer(platform::BridgeDict{{"status", 0}, {"uid", "as1"}, {"token", "TOK-AS"}}, "LoginRequestForASCallBack"));
    ASSERT_NO_FATAL_FAILURE(channelLogIn());
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    tap(card(6));
    ASSERT_TRUE(playUntil([this] { return !webRequests("/i4/billno").empty(); })) << "the bill number";
    const auto sent = webRequests("/i4/billno");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].scheme + "://" + sent[0].host + sent[0].path, "http://" + web().base() + "i4/billno");
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(platform::Log::count("Http: POST https://"), 0);
}

}  // namespace
