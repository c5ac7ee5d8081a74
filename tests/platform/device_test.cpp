/*
 * Checks that the platform's target, device identity and network state can be overridden by a test
 * and that load() puts the defaults back. The state is global to the platform namespace, so each
 * test calls load() before it reads anything, and the fixture calls it again afterwards. Within a
 * test the order is defaults, override, then load() and the defaults once more.
 */
#include "support/TestEnv.h"

#include "platform/Platform.h"

namespace {

namespace pf = platform::Platform;

class DeviceTest : public testsupport::TestEnv {
protected:
    // Reloads before the base class tears down, so an override such as setTarget("ios") can't leak
    // into the next test.
    void TearDown() override {
        pf::load();
        TestEnv::TearDown();
    }
};

TEST_F(DeviceTest, TargetIsSettableToTheFiveNamesOnly) {
    pf::load();
    EXPECT_EQ(pf::target(), "linux");
    EXPECT_TRUE(pf::isDesktop());

    struct Case {
        const char* name;
        bool android, ios, desktop;
    };
    for (const Case& c : {Case{"android", true, false, false}, Case{"ios", false, true, false},
                          Case{"windows", false, false, true}, Case{"mac", false, false, true},
                          Case{"linux", false, false, true}}) {
        ASSERT_TRUE(pf::setTarget(c.name));
        EXPECT_EQ(pf::target(), c.name);
        EXPECT_EQ(pf::isAndroid(), c.android) << c.name;
        EXPECT_EQ(pf::isIos(), c.ios) << c.name;
        EXPECT_EQ(pf::isDesktop(), c.desktop) << c.name;
    }

    pf::setTarget("ios");
    // A refused name must leave the earlier target standing. Matching is exact: case counts in
    // "iOS", and so does the trailing space in "linux ".
    for (const char* bad : {"", "iOS", "ipad", "linux "}) {
        EXPECT_FALSE(pf::setTarget(bad)) << bad;
        EXPECT_EQ(pf::target(), "ios");
    }
    EXPECT_TRUE(logged("unknown target \"ipad\""));

    pf::load();
    EXPECT_EQ(pf::target(), "linux");
}

TEST_F(DeviceTest, DeviceIdIsAStableDigestAndBothIdentitiesAreSettable) {
    pf::load();
    const std::string id = pf::deviceId();
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_FALSE(pf::deviceName().empty());

    pf::setDeviceId("test-id");
    pf::setDeviceName("Pixel 7");
    EXPECT_EQ(pf::deviceId(), "test-id");
    EXPECT_EQ(pf::deviceName(), "Pixel 7");

    // The same 32 digits must come back, so the id can't be random for each load.
    pf::load();
    EXPECT_EQ(pf::deviceId(), id);
    EXPECT_NE(pf::deviceName(), "Pixel 7");
}

TEST_F(DeviceTest, InternetIsAvailableUntilATestSaysOtherwise) {
    pf::load();
    EXPECT_TRUE(pf::internetAvailable());
    pf::setInternetAvailable(false);
    EXPECT_FALSE(pf::internetAvailable());
    pf::load();
    EXPECT_TRUE(pf::internetAvailable());
}

}  // namespace
