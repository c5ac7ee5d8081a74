// The ship-model recharge event through the whole client against the stand-in: the harbour's
// event icon asks for the activity data, which opens the screen with the counted recharge and the
// claimed tiers; a claim goes to the game server and its result is told; the address form opens
// only from 20000 on; the recharge screen closed over it asks for the new figures; each model has
// its picture; the countdown runs to the end. The welfare controller's calls to the screen are
// wired here as they are in the client once its seam gives way to direct calls.

#include "channels/channel_env.h"

#include "channels/PayInfoModelPanel.h"
#include "channels/PayShipModelPanel.h"
#include "frame/IODefines.h"
#include "frame/Toasts.h"
#include "support/NodeCheck.h"
#include "welfare/ActivitySystem.h"

#include <set>

namespace {

using channeltest::ChannelTest;
using clienttest::kServerTime;

class ShipModelTest : public ChannelTest {
protected:
    int channel() const override { return 1; }
    virtual long long endsIn() const { return 86400 + 3 * 3600 + 20 * 60 + 300; }
    virtual int counted() const { return 40000; }

    void SetUp() override {
        ChannelTest::SetUp();
        nlohmann::json& switches = scenario()["switches"];
        for (auto it = switches.begin(); it != switches.end();)
            it = (*it)["index"] == PayShipModelPanel::kSwitch ? switches.erase(it) : it + 1;
        switches.push_back({{"index", PayShipModelPanel::kSwitch}, {"enable", true}, {"start", kServerTime - 3600},
                            {"end", kServerTime + endsIn()}});
        scenario()["welfare"] = {{"record", {{"rechargecount_func", counted()}, {"rechargelist_func", {1}}}}};
        ASSERT_NO_FATAL_FAILURE(logIn());
        ASSERT_TRUE(playUntil([] { return !busy(); }));
    }
    void TearDown() override {
        ChannelTest::TearDown();
    }

    void openEvent() {
        if (!visible(hud("topLeft", "btn_cjzj/btn"))) {
            tap(hud("topLeft", "btn_limt_active/btn"));
            play(10);
        }
        ASSERT_TRUE(visible(hud("topLeft", "btn_cjzj/btn"))) << "the event's icon";
        tap(hud("topLeft", "btn_cjzj/btn"));
        ASSERT_TRUE(playUntil([] { return PayShipModelPanel::instance() != nullptr && !busy(); })) << "the event screen";
        play(5);
    }
    static engine::Node* tier(int n) { return panelWidget("item" + std::to_string(n)); }
    static std::string caption(engine::Node* button) { return labelText(toolkit::findWidget(button, "txt_name")); }
    void claim(int n) {
        tap(PayShipModelPanel::instance()->claimButton(n));
        ASSERT_TRUE(playUntil([] { return !busy(); }));
        play(5);
    }
};

TEST_F(ShipModelTest, TheHarbourIconOpensTheEventAndAClaimIsAnsweredAndRedrawn) {
    ASSERT_NO_FATAL_FAILURE(openEvent());
    EXPECT_EQ(topLayout(), "panel_payShipModel");
    EXPECT_EQ(labelText(named("ownV", PayShipModelPanel::instance()->layout())), "40000");
    // Tier 1 is claimed; the others may be tried whatever the recharge.
    struct Tier {
        int n;
        bool enabled;
        const char* caption;
        const char* ship;
    };
    for (const Tier& t : {Tier{1, false, "panel_payShipModel_paper1", "Corsair Blueprint"},
                          Tier{2, true, "panel_payShipModel_paper", "Tempest Blueprint"},
                          Tier{3, true, "panel_payShipModel_paper", "Halcyon Blueprint"}}) {
        SCOPED_TRACE(t.n);
        engine::Button* b = PayShipModelPanel::instance()->claimButton(t.n);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->isEnabled(), t.enabled);
        EXPECT_EQ(caption(b), lang(t.caption));
        EXPECT_EQ(labelText(named("name", tier(t.n))), t.ship);
        EXPECT_EQ(labelText(named("desc", tier(t.n))), std::string(t.ship) + lang("panel_misteryShop_nameStr1") + "x1+" +
                                                           t.ship + lang("panel_payShipModel_model") + "x1");
    }
    // Tier 3 needs 50000: the server refuses it, and the button stays.
    ASSERT_NO_FATAL_FAILURE(claim(3));
    EXPECT_EQ(lastToast(), lang("panel_reward_txt_xfhd_wind_3"));
    EXPECT_TRUE(PayShipModelPanel::instance()->claimButton(3)->isEnabled());
    // Tier 2 is taken; the data that follows marks it.
    ASSERT_NO_FATAL_FAILURE(claim(2));
    EXPECT_EQ(lastToast(), lang("panel_reward_txt_xfhd_wind_1"));
    ASSERT_TRUE(playUntil([] { return !PayShipModelPanel::instance()->claimButton(2)->isEnabled(); }));
    EXPECT_EQ(caption(PayShipModelPanel::instance()->claimButton(2)), lang("panel_payShipModel_paper1"));
    // The countdown: 1 day, 3 hours and some 20 minutes left.
    playSeconds(1.2);
    const std::string left = labelText(named("lastTime", PayShipModelPanel::instance()->layout()));
    bool matched = false;
    for (int m = 20; m <= 25; ++m) matched = matched || left == Config_LocaleText::lang("panel_christmasTree_last", 1, 3, m);
    EXPECT_TRUE(matched) << left;
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the event screen";
    // Closed, the screen's flag is down: the recharge screen's close then asks for nothing.
    tap(panelWidget("closeBt"));
    EXPECT_EQ(PayShipModelPanel::instance(), nullptr);
    EXPECT_FALSE(ActivitySystem::getCJZJOpen());
    const int asked = received("DceActivityData");
    ASSERT_NO_FATAL_FAILURE(openRecharge());
    tap(panelWidget("top"));
    play(10);
    EXPECT_EQ(received("DceActivityData"), asked);
    expectLogFreeOf({game().secret()});
}

class ShortOfTheFormTest : public ShipModelTest {
protected:
    int counted() const override { return 19999; }
};

TEST_F(ShortOfTheFormTest, TheFormWaitsFor20000AndTheRechargeScreenClosedOverTheEventRefreshesIt) {
    ASSERT_NO_FATAL_FAILURE(openEvent());
    tap(panelWidget("infoBt"));
    EXPECT_EQ(lastToast(), lang("panel_payShipModel_notice4"));
    EXPECT_EQ(PayInfoModelPanel::instance(), nullptr);
    // A model's picture, over the event screen.
    tap(named("ship", tier(3)));
    ASSERT_NE(PayBigModelPanel::instance(), nullptr);
    EXPECT_EQ(PayBigModelPanel::instance()->tier(), 3);
    EXPECT_EQ(labelText(panelWidget("id")), lang("panel_payShipModel_id") + "86010");
    EXPECT_EQ(labelText(panelWidget("title")), lang("panel_payShipModel_3_1"));
    EXPECT_EQ(testsupport::screenFaults(), "") << "on the model picture";
    tap(panelWidget("closeBt"));
    EXPECT_EQ(PayBigModelPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_payShipModel");
    // The recharge screen opens above; its close asks for the figures again.
    const int asked = received("DceActivityData");
    tap(panelWidget("rechargeBt"));
    ASSERT_NE(VipPayPanel::instance(), nullptr);
    tap(panelWidget("top"));
    ASSERT_TRUE(playUntil([&] { return received("DceActivityData") == asked + 1 && !busy(); }));
    play(5);
    ASSERT_NE(PayShipModelPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "panel_payShipModel");
}

class EnoughForTheFormTest : public ShipModelTest {
protected:
    int counted() const override { return 20000; }
    long long endsIn() const override { return 240; }
};

TEST_F(EnoughForTheFormTest, At20000TheFormOpensAndTheEndIsToldOnce) {
    ASSERT_NO_FATAL_FAILURE(openEvent());
    tap(panelWidget("infoBt"));
    ASSERT_NE(PayInfoModelPanel::instance(), nullptr);
    tap(panelWidget("closeBt"));
    ASSERT_EQ(topLayout(), "panel_payShipModel");
    const std::string endToast = lang("panel_christmasTreature_finish");
    ASSERT_TRUE(playUntil([] { return PayShipModelPanel::instance()->remaining() == 1; }, 30 * 300));
    const std::string before = labelText(named("lastTime", PayShipModelPanel::instance()->layout()));
    EXPECT_EQ(before, Config_LocaleText::lang("panel_christmasTree_last", 0, 0, 0));
    // Every toast of the end seen over the next seconds: one.
    std::set<engine::Node*> told;
    for (int f = 0; f < 30 * 4; ++f) {
        for (const auto& t : GlobalSystem::liveToasts())
            if (testsupport::toastText(t.get()) == endToast) told.insert(t.get());
        play(1);
    }
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(labelText(named("lastTime", PayShipModelPanel::instance()->layout())), before) << "keeps its last text";
    EXPECT_NE(PayShipModelPanel::instance(), nullptr);
}

// The delivery address goes to the activity service over plain http, whatever its host: here one
// written as a deployment writes it, "127.1", which the client cannot tell is this machine.
class DeliveryAddressTest : public ShipModelTest {
protected:
    void beforeLaunch() override {
        standin::VersionReply v;
        v.activeUrl = "127.1:" + std::to_string(web().port());
        web().setVersionReply(v);
        ShipModelTest::beforeLaunch();
    }
};

TEST_F(DeliveryAddressTest, TheAddressIsAPostOfItsFourEntriesEncodedInTheQuery) {
    ASSERT_NO_FATAL_FAILURE(openEvent());
    tap(panelWidget("infoBt"));
    ASSERT_NE(PayInfoModelPanel::instance(), nullptr);
    const char* entries[] = {"Ann Lee", "13800000000", "12345", "1 Harbour Rd & Pier 4"};
    for (int i = 0; i < 4; ++i) PayInfoModelPanel::instance()->box(i)->enterText(entries[i]);
    tap(toolkit::findWidget(panelWidget("bt"), "btn"));
    ASSERT_TRUE(playUntil([this] { return !web().requests("/rechargeReward").empty() && !busy(); })) << "the address";
    const auto sent = web().requests("/rechargeReward");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url(), "http://127.0.0.1:" + std::to_string(web().port()) + "/rechargeReward?uid=" +
                                 IODefines::values().uid +
                                 "&name=Ann%20Lee&mobile=13800000000&qq=12345&address=1%20Harbour%20Rd%20%26%20Pier%204");
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(platform::Log::count("Http: POST https://"), 0);
}

}  // namespace
