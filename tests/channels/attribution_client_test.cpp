// Install attribution of an App Store build against the stand-in web service: activation and the
// click lookup at start, registration at the game connection's start, the postback of the network
// that brought the install at role creation, with query values percent-encoded and the domob
// signing key of the build settings (or of the environment, which overrides it), never logged;
// without a key the domob postback is not sent. A stored callback address that is no web address
// is not fetched.

#include "channels/channel_env.h"

#include "channels/IosAdsupportSystem.h"
#include "platform/KeyValueStore.h"
#include "platform/Md5.h"

#include <cstdlib>

namespace {

using channeltest::ChannelTest;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";     // throwaway
constexpr const char* kEnvKey = "fedcba9876543210fedcba9876543210";  // throwaway
constexpr const char* kIdfa = "IDFA 1/2";                            // needs encoding

class AttributionTest : public ChannelTest {
protected:
    int channel() const override { return 44; }
    // The domob signing key of the build file, and of the environment; "" leaves it out.
    virtual std::string buildKey() const { return kKey; }
    virtual std::string envKey() const { return ""; }
    void SetUp() override {
        if (!envKey().empty()) ::setenv("VELMORA_DOMOB_SIGNING_KEY", envKey().c_str(), 1);
        ChannelTest::SetUp();
    }
    void TearDown() override {
        ChannelTest::TearDown();
        ::unsetenv("VELMORA_DOMOB_SIGNING_KEY");
    }
    nlohmann::json buildSettings() override {
        nlohmann::json b = ChannelTest::buildSettings();
        const std::string base = "http://" + web().base();
        b["attribution"] = {{"service", base + "attribution/"}, {"appId", "555"},
                            {"domob", base + "network/track/ow/api/postback"},
                            {"wapwei", base + "network/ios/receiver/activate"}};
        if (!buildKey().empty()) b["attribution"]["domobKey"] = buildKey();
        return b;
    }
    // Start-up up to the click lookup, which names the network.
    void installBy(const std::string& clickAnswer) {
        web().pay().forceBody("attribution:ad/ios/get", clickAnswer);
        ASSERT_NO_FATAL_FAILURE(startServer());
        ASSERT_NO_FATAL_FAILURE(passNotice());
        ASSERT_TRUE(playUntil([] { return platform::KeyValueStore::getBool(std::string(kIdfa) + "Click"); }));
    }
    void afterModules() override {
        auto answer = [](platform::BridgeValue v) {
            return [v](const platform::BridgeCall&) { return platform::BridgeResult{true, v}; };
        };
        platform::HostBridge::setResponder("IOSPayUtil", "getBuild", answer(12));
        platform::HostBridge::setResponder("SystemUtil", "getMacAdd", answer("aa:bb"));
        platform::HostBridge::setResponder("SystemUtil", "getIDFA", answer(kIdfa));
    }
};

TEST_F(AttributionTest, AnInstallIsActivatedLookedUpRegisteredAndPostedBackToItsNetwork) {
    web().pay().forceBody("attribution:ad/ios/get",
                          R"({"code":0,"source":"domob","time":"1700000000","ip":"10.0.0.9"})");
    ASSERT_NO_FATAL_FAILURE(startServer());
    ASSERT_NO_FATAL_FAILURE(passNotice());
    ASSERT_TRUE(playUntil([this] { return !web().requests("/attribution/ad/ios/get").empty(); })) << "the click lookup";
    play(30);
    const auto activate = web().requests("/attribution/ios/ifa");
    ASSERT_FALSE(activate.empty());
    EXPECT_EQ(activate[0].param("log"), std::string("activate,") + kIdfa);
    EXPECT_EQ(activate[0].rawQuery.find(' '), std::string::npos) << "percent-encoded";
    EXPECT_EQ(platform::KeyValueStore::getString(std::string(kIdfa) + "adchannel"), "domob");
    EXPECT_TRUE(platform::KeyValueStore::getBool(std::string(kIdfa) + "Click"));

    // The role's creation posts back to domob, signed with the key of the build settings.
    IosAdsupportSystem::SetRoleActivate();
    ASSERT_TRUE(playUntil([this] { return !web().requests("/network/track/ow/api/postback").empty(); }));
    const auto post = web().requests("/network/track/ow/api/postback")[0];
    EXPECT_EQ(post.param("appId"), "555");
    EXPECT_EQ(post.param("sign"), platform::Md5::ofString(std::string("555,aa:bb,,") + kIdfa + ",," + kKey));
    EXPECT_EQ(post.param("clkip"), "10.0.0.9");
    ASSERT_TRUE(playUntil([] { return platform::KeyValueStore::getBool(std::string(kIdfa) + "DMActivate"); }));
    // A second role sends nothing more.
    IosAdsupportSystem::SetRoleActivate();
    play(30);
    EXPECT_EQ(web().requests("/network/track/ow/api/postback").size(), 1u);
    expectLogFreeOf({kKey});
}

// The environment's key, when set, takes the place of the build file's.
class AttributionEnvKeyTest : public AttributionTest {
protected:
    std::string envKey() const override { return kEnvKey; }
};

TEST_F(AttributionEnvKeyTest, TheEnvironmentsKeySignsTheDomobPostback) {
    ASSERT_NO_FATAL_FAILURE(installBy(R"({"code":0,"source":"domob","time":"1700000000","ip":"10.0.0.9"})"));
    IosAdsupportSystem::SetRoleActivate();
    ASSERT_TRUE(playUntil([this] { return !web().requests("/network/track/ow/api/postback").empty(); }));
    EXPECT_EQ(web().requests("/network/track/ow/api/postback")[0].param("sign"),
              platform::Md5::ofString(std::string("555,aa:bb,,") + kIdfa + ",," + kEnvKey));
    expectLogFreeOf({kKey, kEnvKey});
}

// Without a key the digest would be over nothing: the postback stays unsent, and it is said once.
class AttributionNoKeyTest : public AttributionTest {
protected:
    std::string buildKey() const override { return ""; }
};

TEST_F(AttributionNoKeyTest, WithoutAKeyTheDomobPostbackIsNotSentAndThatIsLoggedOnce) {
    ASSERT_NO_FATAL_FAILURE(installBy(R"({"code":0,"source":"domob","time":"1700000000","ip":"10.0.0.9"})"));
    IosAdsupportSystem::SetRoleActivate();
    IosAdsupportSystem::SetRoleActivate();
    play(30);
    EXPECT_TRUE(web().requests("/network/track/ow/api/postback").empty());
    EXPECT_FALSE(platform::KeyValueStore::getBool(std::string(kIdfa) + "DMActivate"));
    EXPECT_EQ(platform::Log::count("no domob signing key"), 1);
}

TEST_F(AttributionTest, AStoredCallbackThatIsNoWebAddressIsNotFetched) {
    ASSERT_NO_FATAL_FAILURE(
        installBy(R"({"code":0,"source":"youmi","time":"1","callback_url":"file%3A%2F%2F%2Fetc%2Fpasswd"})"));
    IosAdsupportSystem::SetRoleActivate();
    play(30);
    EXPECT_FALSE(platform::KeyValueStore::getBool(std::string(kIdfa) + "YMActivate"));
}

}  // namespace
