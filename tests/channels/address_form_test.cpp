// The delivery-address form of the ship-model event against the stand-in activity service: all
// four entries are needed, they travel percent-encoded, and once the service has taken them they
// are stored and shown; a refusal keeps the form as it was.

#include "channels/channel_env.h"

#include "channels/PayInfoModelPanel.h"
#include "platform/KeyValueStore.h"

namespace {

using channeltest::ChannelTest;

class AddressFormTest : public ChannelTest {
protected:
    int channel() const override { return 1; }
    // The version answer is read at start-up, so the event service's address is set before it.
    void beforeLaunch() override {
        standin::VersionReply v;
        const std::string base = web().base();
        v.activeUrl = base.substr(0, base.size() - 1);
        web().setVersionReply(v);
        ChannelTest::beforeLaunch();
    }
    void SetUp() override {
        ChannelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(logIn());
        // The harbour's own requests at entry may still hold the busy overlay, which takes taps.
        ASSERT_TRUE(playUntil([] { return !busy(); }));
        PayInfoModelPanel::open();
        play(5);
    }
    static void enter(int i, const std::string& text) { PayInfoModelPanel::instance()->box(i)->enterText(text); }
    void press() { tap(toolkit::findWidget(panelWidget("bt"), "btn")); }
};

TEST_F(AddressFormTest, AllFourEntriesAreSentEncodedThenStoredAndShown) {
    ASSERT_TRUE(PayInfoModelPanel::instance()->editMode());
    enter(0, "Ann Lee");
    enter(1, "13800000000");
    press();
    EXPECT_EQ(lastToast(), lang("panel_payShipModel_notice"));
    EXPECT_TRUE(web().requests("/rechargeReward").empty());
    enter(2, "12345");
    enter(3, "1 Harbour Rd & Pier 4");
    EXPECT_EQ(labelText(named("addressV", panelWidget("edit"))), "1 Harbour Rd & Pier 4");
    press();
    ASSERT_TRUE(playUntil([] { return !PayInfoModelPanel::instance()->editMode(); })) << "the display mode";
    const auto sent = web().requests("/rechargeReward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].param("address"), "1 Harbour Rd & Pier 4");
    EXPECT_EQ(sent[0].param("name"), "Ann Lee");
    EXPECT_EQ(sent[0].rawQuery.find("& Pier"), std::string::npos) << "encoded";
    EXPECT_EQ(platform::KeyValueStore::getString("userAddress"), "1 Harbour Rd & Pier 4");
    EXPECT_EQ(labelText(named("nameV", panelWidget("info"))), "Ann Lee");
    EXPECT_TRUE(PayInfoModelPanel::instance()->box(0)->isSensitive());
    EXPECT_EQ(PayInfoModelPanel::instance()->box(3)->maxLength(), 50);
}

TEST_F(AddressFormTest, ARefusalKeepsTheFormAndStoresNothing) {
    web().pay().forceBody("attribution:rechargeReward", R"({"code":2})");
    for (int i = 0; i < 4; ++i) enter(i, "x" + std::to_string(i));
    press();
    ASSERT_TRUE(playUntil([this] { return !web().requests("/rechargeReward").empty() && !busy(); }));
    // The refusal is told once its answer has come, which takes wall time under load.
    ASSERT_TRUE(playUntil([] { return lastToast() == lang("panel_payShipModel_notice"); }));
    play(5);
    EXPECT_EQ(lastToast(), lang("panel_payShipModel_notice"));
    EXPECT_TRUE(PayInfoModelPanel::instance()->editMode());
    EXPECT_EQ(platform::KeyValueStore::getString("userName"), "");
}

}  // namespace
