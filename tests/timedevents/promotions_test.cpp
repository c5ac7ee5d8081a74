// The 11.11 promotion and the gem recharge bonus, reached from their HUD icons: the start line and
// the period line read the device's calendar of the server's times, the bonus is the client's own
// 15%, a second opening builds nothing, and the recharge button leaves no popup behind.

#include "timedevents/timed_env.h"

#include "channels/VipPayPanel.h"
#include "support/NodeCheck.h"
#include "timedevents/Activity1111Panel.h"
#include "timedevents/ActivtyGemPanel.h"

#include <string>

namespace {

using namespace timedtest;

// Counts the stacked panels that have this layout. The tests use it next to instance(), because a
// single pointer cannot tell one open popup from two. Stack entries without an instance are
// skipped before their layout is read.
int openCount(const char* layout) {
    int n = 0;
    for (const auto& e : BasePanel::Panel_Stack())
        if (e.instance && e.instance->layoutName() == layout) ++n;
    return n;
}

// Runs each test once per zone pair in kZones. Both events share one window, and SetUp() puts the
// zones and switches in place before logging in, then opens the event list so that the tests can
// tap the icons directly.
class PromotionZones : public TimedTest, public ::testing::WithParamInterface<Zones> {
protected:
    // 11 November 2025 09:00 and 17 December 2025 02:59:59, UTC.
    static constexpr long long kStart = 1762851600, kEnd = 1765940399;
    void SetUp() override {
        TimedTest::SetUp();
        useZones(GetParam());
        addSwitch(YYActivitySystem::ACTIVITY11, kStart, kEnd);
        addSwitch(YYActivitySystem::ZUANSHI, kStart, kEnd);
        ASSERT_NO_FATAL_FAILURE(logIn());
        ASSERT_NO_FATAL_FAILURE(openEventList());
    }
    // The device's calendar of a server instant.
    std::tm device(long long t) const {
        // Adding the offset first and then reading the sum as UTC gives the device's wall clock
        // without touching the time zone of the machine that runs the test. At UTC+8, 1762851600 +
        // 28800 reads as 17:00 on 11 November; at UTC-5, with -18000, it reads as 04:00 the same
        // day.
        const std::time_t local = static_cast<std::time_t>(t + GetParam().deviceOffset);
        std::tm out{};
        gmtime_r(&local, &out);
        return out;
    }
};

TEST_P(PromotionZones, TheElevenElevenPopupShowsItsStartAndLeadsToTheRecharge) {
    tap(hud("topLeft", "btn_1111/btn"));
    ASSERT_TRUE(playUntil([] { return Activity1111Panel::instance() != nullptr; }));
    EXPECT_EQ(topLayout(), Activity1111Panel::LAYOUT);
    // std::tm counts years from 1900 and months from 0, so the text needs both corrections: 125 +
    // 1900 is 2025 and 10 + 1 is November. The day and the hour go in as they are.
    const std::tm s = device(kStart);
    EXPECT_EQ(labelText(panelWidget("txt_time")),
              lang("panel_activity1111_txt_comment_1") + std::to_string(s.tm_year + 1900) +
                  lang("panel_activity1111_txt_comment_2") + std::to_string(s.tm_mon + 1) +
                  lang("panel_activity1111_txt_comment_3") + std::to_string(s.tm_mday) +
                  lang("panel_activity1111_txt_comment_4") +
                  Config_LocaleText::lang("panel_activity1111_txt_comment_5", s.tm_hour));
    // 9:00 UTC: the 11th at 17 at UTC+8, at 4 at UTC-5; no leading zeros.
    EXPECT_EQ(s.tm_mday, 11);
    // The expected text above is built from the same helper, so these fixed numbers pin the helper
    // itself down. Without them a wrong offset in device() could agree with the same error on the
    // screen.
    EXPECT_EQ(s.tm_hour, GetParam().deviceOffset > 0 ? 17 : 4);
    EXPECT_EQ(labelText(panelWidget("txt_shuoming")), lang("panel_activity1111_txt_comment_6"));
    EXPECT_EQ(textsUnder(panelWidget("neirong")),
              lang("panel_activity1111_txt_comment_7") + lang("panel_activity1111_txt_comment_8") +
                  lang("panel_activity1111_txt_comment_9") + lang("panel_activity1111_txt_comment_10"));
    EXPECT_EQ(textsUnder(panelWidget("comment")), lang("panel_activity1111_txt_comment_11"));
    EXPECT_EQ(testsupport::screenFaults(), "");

    // Called directly, with the popup still up, since the icon is not the only way to reach
    // open().
    Activity1111Panel::open();
    play(2);
    EXPECT_EQ(openCount(Activity1111Panel::LAYOUT), 1) << "a second opening builds nothing";

    // Taken before the tap, so the later comparison covers just what the recharge button causes
    // and not what login or the opening sent.
    const int sent = received("DceBuy") + received("DceActivityData");
    tap(toolkit::findWidget(panelWidget("btn_pay"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; })) << "the recharge screen";
    EXPECT_EQ(Activity1111Panel::instance(), nullptr);
    EXPECT_EQ(openCount(Activity1111Panel::LAYOUT), 0) << "no popup behind the recharge screen";
    EXPECT_EQ(received("DceBuy") + received("DceActivityData"), sent) << "the popup sends nothing";
}

TEST_P(PromotionZones, TheGemPopupShowsItsPeriodAndTheFixedBonus) {
    tap(hud("topLeft", "btn_gem_activity/btn_war"));
    ASSERT_TRUE(playUntil([] { return ActivtyGemPanel::instance() != nullptr; }));
    EXPECT_EQ(topLayout(), ActivtyGemPanel::LAYOUT);
    // The period by the device's calendar: the end hour counts 1 to 24.
    const std::tm s = device(kStart), e = device(kEnd);
    // The expected period names month and day for both ends but an hour for the end alone. The
    // window closes at 02:59:59 UTC, the last second of an hour, so tm_hour + 1 names the moment
    // the hour is over: 10:59:59 at UTC+8 gives 11, and 21:59:59 at UTC-5 gives 22. An end in the
    // hour from 23:00 would read 24, not 0.
    const std::string month = lang("panel_seven_day_comment_1"), day = lang("panel_seven_day_comment_2");
    const std::string period = std::to_string(s.tm_mon + 1) + month + std::to_string(s.tm_mday) + day + " ~ " +
                               std::to_string(e.tm_mon + 1) + month + std::to_string(e.tm_mday) + day +
                               Config_LocaleText::lang("panel_reward_txt_comment_oil_2_4", e.tm_hour + 1);
    // The end falls on different days in the two zones, the 17th at UTC+8 and still the 16th at
    // UTC-5, so a period taken from the UTC date would fail in the western run.
    EXPECT_EQ(e.tm_mday, GetParam().deviceOffset > 0 ? 17 : 16);
    EXPECT_EQ(e.tm_hour + 1, GetParam().deviceOffset > 0 ? 11 : 22);
    EXPECT_EQ(textsUnder(panelWidget("txt_1")), lang("panel_activityGem_txt_1") + period);
    EXPECT_EQ(textsUnder(panelWidget("txt_2")), lang("panel_activityGem_txt_3") + lang("panel_activityGem_txt_4") +
                                                     lang("panel_activityGem_txt_5") + "15%" +
                                                     lang("panel_activityGem_txt_6"));
    EXPECT_EQ(textsUnder(panelWidget("txt_3")), lang("panel_activityGem_txt_7"));
    EXPECT_NE(named("zuanshi", panelWidget("effect")), nullptr) << "the diamond animation";
    EXPECT_EQ(testsupport::screenFaults(), "");

    ActivtyGemPanel::open();
    play(2);
    EXPECT_EQ(openCount(ActivtyGemPanel::LAYOUT), 1);

    tap(toolkit::findWidget(panelWidget("btn_pay"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; }));
    EXPECT_EQ(openCount(ActivtyGemPanel::LAYOUT), 0) << "no popup behind the recharge screen";

    // The close button, once more from the icon.
    VipPayPanel::instance()->closePanel();
    play(5);
    // The recharge button already removed the first popup, so this tap has to build a new one. It
    // is then left by its close button, the other way out, which must clear both the instance and
    // the stack entry.
    tap(hud("topLeft", "btn_gem_activity/btn_war"));
    ASSERT_TRUE(playUntil([] { return ActivtyGemPanel::instance() != nullptr; }));
    tap(panelWidget("btn_close"));
    EXPECT_EQ(ActivtyGemPanel::instance(), nullptr);
    EXPECT_EQ(openCount(ActivtyGemPanel::LAYOUT), 0);
}

// The name depends on the index alone: 0 is SameZone, anything else DeviceWest. A third entry in
// kZones would repeat a name, and GoogleTest requires them to be unique.
INSTANTIATE_TEST_SUITE_P(Zones, PromotionZones, ::testing::ValuesIn(kZones),
                         [](const auto& info) { return std::string(info.index == 0 ? "SameZone" : "DeviceWest"); });

}  // namespace
