// Recharge every day through the whole client against the stand-in: the HUD's icon shows while
// event 28 runs by the server clock, asks for the player's state with the opening armed and the
// reply opens the screen; each day row's face follows its state, a claim rebuilds the rows and
// opens the rewards popup, a refusal shows its code's toast, the final prize opens at seven days.

#include "game/client_env.h"
#include "support/NodeCheck.h"

#include "channels/VipPayPanel.h"
#include "engine/Label.h"
#include "platform/Clock.h"
#include "player/ItemsShowPanel.h"
#include "ships/ShopSpyShipDitlPanel.h"
#include "toolkit/RulesPopup.h"
#include "player/PlayerOptData.h"
#include "timedevents/ActivityLikeRecharge.h"
#include "timedevents/TimedEventRequests.h"
#include "toolkit/List.h"
#include "welfare/ActivityShowPanel.h"
#include "welfare/ActivitySystem.h"

#include <string>

namespace {

using clienttest::ClientTest;
using clienttest::kServerTime;

constexpr int kIcon = 1;  // the HUD's recharge-every-day icon
// Days away from the start, so the countdown has a day part and the event cannot run out during
// the tests that keep this end.
constexpr long long kEnd = kServerTime + 5 * 86400;

// Claims the server saw (the data request's name starts with the claim's).
int claims() {
    // The log is searched for text, so the first count includes the data requests too. One data
    // request and one claim give 2 - 1 = 1. The result is a running total since the log began, not
    // the claims of one step.
    return platform::Log::count("standin: <- DceRechargeSevenDayRequest") -
           platform::Log::count("standin: <- DceRechargeSevenDayRequestData");
}

// The texts of the labels under the node, shadows left out.
void collect(engine::Node* n, std::string& out) {
    // A null node adds nothing, so a missing widget reads as an empty string instead of crashing.
    if (!n) return;
    if (auto* l = dynamic_cast<engine::Label*>(n); l && l->isVisible() && l->color() != engine::Colors::Black)
        out += l->string();
    // A node's own text comes before that of its children, in child order, so a line made of
    // several labels compares equal to its parts joined from first to last.
    for (const auto& c : n->children()) collect(c.get(), out);
}
std::string textIn(engine::Node* n) {
    std::string out;
    collect(n, out);
    return out;
}

// Asks the HUD's list rather than the widget, so the answer does not depend on whether the icon's
// group is folded away at that moment.
bool iconListed() {
    for (int i : BaseUI::activityList())
        if (i == kIcon) return true;
    return false;
}

// Each test may change section, start and end, then calls launch() and usually openScreen(). In
// section, states[0] belongs to day 1: 0 is due a recharge, 1 can be claimed, 2 is claimed, and 3
// shows a stamp of its own. Days past the end of the array have no state.
class RechargeEveryTest : public ClientTest {
protected:
    // What a test changes before the client starts.
    nlohmann::json section = {{"states", {2, 3, 1, 0}}, {"continueday", 3}, {"ultimate", false}};
    long long start = kServerTime - 3600, end = kEnd;

    // Stops short of logging in, because the test body still has to set its scenario. launch()
    // does the login.
    void SetUp() override { ClientTest::SetUp(); }
    // Copies the fields into the scenario and then logs in, so changing section, start or end
    // afterwards has no effect. It is meant to run once per test, as each call appends another
    // switch for event 28.
    void launch() {
        scenario()["switches"].push_back(
            {{"index", 28}, {"enable", true}, {"start", start}, {"end", end}});
        scenario()["rechargeEvery"] = section;
        ASSERT_NO_FATAL_FAILURE(logIn());
    }

    // Needs launch() first. If the icon is folded away, the limited-events button is tapped to
    // unfold it. The wait ends when the screen exists and nothing is busy any more, so the tests
    // can tap at once.
    void openScreen() {
        if (!visible(hud("topLeft", "btn_recharge_every/btn"))) {
            tap(hud("topLeft", "btn_limt_active/btn"));
            play(10);
        }
        ASSERT_TRUE(visible(hud("topLeft", "btn_recharge_every/btn"))) << "the event's icon";
        tap(hud("topLeft", "btn_recharge_every/btn"));
        ASSERT_TRUE(playUntil([] { return ActivityLikeRecharge::instance() != nullptr && !busy(); })) << "the screen";
        play(5);
    }
    // Days count from 1, like the list's items. The result is null when the list has no item built
    // for that day, so tests scroll before they read the later days. A claim rebuilds the rows, so
    // fetch the row again afterwards instead of keeping the pointer.
    static engine::Node* row(int day) {
        ListItem* item = ActivityLikeRecharge::instance()->list()->getItemAt(day);
        return item ? item->view().get() : nullptr;
    }
    static std::string caption(engine::Node* group) { return labelText(named("txt_name", group)); }
    // Gives null if the row has no such button. The tests use the result unchecked, so the row
    // must be built and must have its button.
    static engine::Button* buttonOf(engine::Node* r) { return dynamic_cast<engine::Button*>(named("btn_red", r)); }
    // Plays until the server clock stands exactly on the given second. The equality check fails if
    // that second has already passed, so successive calls must go forward in time. The extra frame
    // lets the client react to the new second. A fatal failure leaves this function alone, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void playTo(long long raw) {
        ASSERT_TRUE(playUntil([raw] { return PlayerOptData::getOldServerTime() >= raw; }, 30 * 200))
            << PlayerOptData::getOldServerTime() << " for " << raw;
        ASSERT_EQ(PlayerOptData::getOldServerTime(), raw);
        play(1);
    }
};

TEST_F(RechargeEveryTest, TheIconOpensTheDaysWithTheFaceOfEachState) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_EQ(received("DceRechargeSevenDayRequestData"), 1);
    EXPECT_EQ(topLayout(), ActivityLikeRecharge::LAYOUT);
    EXPECT_FALSE(ActivitySystem::getRechargeEveryFlag()) << "disarmed once open";
    EXPECT_FALSE(busy());
    // The server sent four states, yet the screen keeps a record for all seven days.
    EXPECT_EQ(ActivityLikeRecharge::instance()->records().size(), 7u);
    EXPECT_EQ(testsupport::screenFaults(), "") << "the screen reads well";

    struct Face {
        int day;
        bool button, enabled;
        const char* caption;  // of the button, or of the stamp
    };
    // States 2, 3 and 1 in turn: the first two replace the button with a stamp, each with its own
    // words, and the third offers the claim.
    for (const Face& f : {Face{1, false, false, "panel_reward_txt_comment_vip_6"},
                          Face{2, false, false, "panel_activity_like_recharge_txt_7"},
                          Face{3, true, true, "panel_reward_txt_comment_vip_5"}}) {
        SCOPED_TRACE(f.day);
        engine::Node* r = row(f.day);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(labelText(named("day_num", r)), Config_LocaleText::lang("panel_activity_like_recharge_txt_5", f.day));
        // The button and the stamp exclude each other, so both are checked: a row rebuilt or
        // reused for another day must hide the one it no longer needs.
        EXPECT_EQ(visible(named("btn", r)), f.button);
        EXPECT_EQ(visible(named("flag", r)), !f.button);
        if (f.button) {
            EXPECT_EQ(caption(named("btn", r)), lang(f.caption));
            EXPECT_EQ(buttonOf(r)->isEnabled(), f.enabled);
        } else {
            EXPECT_EQ(labelText(named("comment", named("flag", r))), lang(f.caption));
        }
    }
    // Day 1's gift is gold: its name holds the amount, without " X ".
    EXPECT_EQ(labelText(named("name", row(1))).find(" X "), std::string::npos);
    EXPECT_NE(labelText(named("name", row(3))).find(" X 2"), std::string::npos);

    // Scrolled on: day 4 is due a recharge, days 5 to 7 have no state.
    ActivityLikeRecharge::instance()->list()->updateItemsByRange(4, false);
    play(2);
    EXPECT_EQ(caption(named("btn", row(4))), lang("panel_activity_like_recharge_txt_8"));
    EXPECT_TRUE(buttonOf(row(4))->isEnabled());
    // These rows carry the same caption as day 4 and differ from it only in the disabled button,
    // so the caption alone would not tell a missing state from state 0.
    for (int day = 5; day <= 6; ++day) {
        ASSERT_NE(row(day), nullptr) << day;
        EXPECT_TRUE(visible(named("btn", row(day))));
        EXPECT_FALSE(buttonOf(row(day))->isEnabled()) << day;
        EXPECT_EQ(caption(named("btn", row(day))), lang("panel_activity_like_recharge_txt_8"));
    }

    // Three days recharged: the final prize is shut, four days missing.
    EXPECT_FALSE(dynamic_cast<engine::Button*>(named("btn_red", panelWidget("sevenday_btn")))->isEnabled());
    // Seven days less the three in continueday leaves the 4 in the text.
    EXPECT_EQ(textIn(panelWidget("time_txt")),
              lang("panel_activity_like_recharge_txt_1") + "4" + lang("panel_activity_like_recharge_txt_2"));
    EXPECT_FALSE(labelText(panelWidget("ship_name")).empty());

    // The countdown to the event's end, rewritten each second.
    const auto left = ActivitySystem::getRechargeEveryDayTime();
    // The time left is optional, so it must be known to hold a value before its four parts are
    // read. No frame is played between this reading and the label's, so both belong to the same
    // second.
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(labelText(panelWidget("title")),
              Config_LocaleText::lang("panel_activity_like_recharge_txt_3", (*left)[0], (*left)[1], (*left)[2], (*left)[3]));
    const std::string before = labelText(panelWidget("title"));
    // Two seconds are sure to cross a change of second, wherever within a second the test began.
    playSeconds(2);
    EXPECT_NE(labelText(panelWidget("title")), before);
}

TEST_F(RechargeEveryTest, AClaimRebuildsTheRowsAndOpensTheRewardsPopup) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // Day 3 is the one day in the default section with state 1, the state that can be claimed.
    tap(buttonOf(row(3)));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; })) << "the rewards popup";
    EXPECT_EQ(claims(), 1);
    EXPECT_EQ(ActivityShowPanel::instance()->kind(), 1000);
    EXPECT_EQ(labelText(panelWidget("txt_introduce")), lang("panel_reward_show_title_txt_comment"));
    // The stored states count from 0, so index 2 is day 3. It has gone from 1 to 2, and the rows
    // below are fetched anew because the claim rebuilt them.
    EXPECT_EQ(ActivityLikeRecharge::rechargeData().everydaystate(2), 2);
    EXPECT_TRUE(visible(named("flag", row(3)))) << "day 3 claimed";
    EXPECT_FALSE(visible(named("btn", row(3))));
}

TEST_F(RechargeEveryTest, ARefusedClaimShowsItsCodesToastAndChangesNothing) {
    // Four claimable days, and refuse maps a day to the code its claim gets. Days 1 to 3 get the
    // code equal to their own number, which is why the loop can use the day as the toast's suffix.
    section = {{"states", {1, 1, 1, 1}}, {"continueday", 4}, {"refuse", {{"1", 1}, {"2", 2}, {"3", 3}}}};
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE(day);
        tap(buttonOf(row(day)));
        // claims() keeps adding up over the loop, so on day 2 it must be 2. Waiting for busy() to
        // end as well makes sure the refusal has been handled, not just sent.
        ASSERT_TRUE(playUntil([day] { return claims() == day && !busy(); }));
        play(3);
        EXPECT_EQ(lastToast(), lang("panel_activity_like_recharge_show_txt_" + std::to_string(day)));
        EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
        EXPECT_FALSE(ActivitySystem::getActivityShowPanelFlag()) << "the popup disarmed";
        // The state is still 1 and the button still works, so the player can try again.
        EXPECT_EQ(ActivityLikeRecharge::rechargeData().everydaystate(day - 1), 1);
        EXPECT_TRUE(buttonOf(row(day))->isEnabled());
    }
    // Day 4 is not refused.
    ActivityLikeRecharge::instance()->list()->updateItemsByRange(2, false);
    play(2);
    // An accepted claim right after three refusals shows that they did not keep the popup from
    // opening later.
    tap(buttonOf(row(4)));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; }));
}

TEST_F(RechargeEveryTest, SevenDaysOpenTheFinalPrizeOnce) {
    section = {{"states", {2, 2, 2, 2, 2, 2, 2}}, {"continueday", 7}, {"ultimate", false}};
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_EQ(ActivityLikeRecharge::instance()->list()->getTailIndex(), 7) << "scrolled to the last day";
    // The pointer is held across the claim and read again afterwards. That works because this
    // button stands outside the list, whose rows are rebuilt.
    auto* prize = dynamic_cast<engine::Button*>(named("btn_red", panelWidget("sevenday_btn")));
    ASSERT_NE(prize, nullptr);
    EXPECT_TRUE(prize->isEnabled());
    tap(prize);
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; }));
    EXPECT_TRUE(ActivityLikeRecharge::rechargeData().isultimatetake()) << "day 8 claimed";
    EXPECT_FALSE(prize->isEnabled());
    // The rewards popup is on top by now, so the button is looked up through the recharge screen
    // itself rather than through panelWidget().
    EXPECT_EQ(labelText(named("txt_name", ActivityLikeRecharge::instance()->getChild("sevenday_btn"))),
              lang("panel_mail_txt_porped"));
}

TEST_F(RechargeEveryTest, TheRewardTheShipAndTheRulesOpenTheirPopups) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // A tap on a row's reward shows it; a tap elsewhere on the row does nothing.
    tap(named("day_num", row(2)));
    // Gives a wrongly opened popup a few frames to appear, since checking for null straight after
    // the tap would prove little.
    play(5);
    EXPECT_EQ(BagChestOpenPanel::instance(), nullptr);
    tap(named("panel_item_1", row(2)));
    ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; })) << "the reward's popup";
    EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
              testsupport::rewardPopupSheets(testsupport::RewardArt::Medals));
    // Each popup is closed before the next step, because the widgets tapped next belong to the
    // recharge screen underneath.
    BagChestOpenPanel::instance()->closePanel();
    play(5);
    tap(panelWidget("ship_img"));
    ASSERT_TRUE(playUntil([] { return ShopSpyShipDitlPanel::instance() != nullptr; })) << "the prize ship's card";
    ShopSpyShipDitlPanel::instance()->closePanel();
    play(5);
    tap(named("rules_1", panelWidget("rules_link")));
    ASSERT_TRUE(playUntil([] { return ActivityYaoQingDescPanel::instance() != nullptr; })) << "the rules";
}

TEST_F(RechargeEveryTest, ADayDueARechargeLeadsToTheRechargeScreen) {
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    ActivityLikeRecharge::instance()->list()->updateItemsByRange(4, false);
    play(2);
    tap(buttonOf(row(4)));
    // For state 0 the same row button leads to paying instead of claiming, and the event's screen
    // has to be gone once the recharge screen is up.
    ASSERT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; }));
    EXPECT_EQ(ActivityLikeRecharge::instance(), nullptr);
}

TEST_F(RechargeEveryTest, AnUnaskedReplyOnlyStores) {
    section = {{"states", {2, 1}}, {"continueday", 2}};
    ASSERT_NO_FATAL_FAILURE(launch());
    // Sent directly instead of through the icon, so nothing has armed the opening when the reply
    // arrives.
    SocketSender::GetReChargeEveryData();
    ASSERT_TRUE(playUntil([] { return ActivityLikeRecharge::rechargeflag() == 2 && !busy(); }));
    // Extra frames after the reply was stored, in which a screen opened by mistake would show up.
    play(10);
    EXPECT_EQ(ActivityLikeRecharge::instance(), nullptr);
    // The stored reply keeps the two states as they were sent; the filling up to seven days
    // happens in the screen's records, not here.
    EXPECT_EQ(ActivityLikeRecharge::rechargeData().everydaystate_size(), 2);
}

TEST_F(RechargeEveryTest, AfterTheEndTheOpenScreensCountdownShowsZeros) {
    end = kServerTime + 14;  // before the first heartbeat sets the clock back
    ASSERT_NO_FATAL_FAILURE(launch());
    ASSERT_NO_FATAL_FAILURE(openScreen());
    // One second past the end the plain difference would be -1, so this catches a countdown that
    // runs below zero instead of stopping there.
    ASSERT_NO_FATAL_FAILURE(playTo(end + 1));
    play(30);
    ASSERT_NE(ActivityLikeRecharge::instance(), nullptr) << "the screen stays open";
    EXPECT_EQ(labelText(panelWidget("title")), Config_LocaleText::lang("panel_activity_like_recharge_txt_3", 0, 0, 0, 0));
}

// The icon by the server clock: absent the second before the start, there from the second of it
// through the second of the end, gone the second after; in the server zones east and west.
class RechargeEveryEdgeTest : public RechargeEveryTest, public ::testing::WithParamInterface<int> {};

TEST_P(RechargeEveryEdgeTest, TheIconFollowsTheEventsSeconds) {
    // The server's zone and the device's offset get opposite signs: 8 puts the device at -14400
    // seconds, four hours west, and -5 puts it at 9000, two and a half hours east. The window
    // lasts only seconds, so a check that mixed either offset into the time would miss it by
    // hours.
    scenario()["auth"]["zone"] = GetParam();
    platform::testClock()->setUtcOffsetSeconds(-GetParam() * 1800);
    // Within the first heartbeat's half minute, whose answer sets the clock back to the scenario's.
    start = kServerTime + 14;
    // Both ends count, so the icon is listed for six seconds, from kServerTime + 14 through
    // kServerTime + 19.
    end = kServerTime + 19;
    ASSERT_NO_FATAL_FAILURE(launch());
    // Login uses up server time as well. If it took the clock to the second before the start, that
    // edge could no longer be observed from before, so the test stops here with a clear failure.
    ASSERT_LT(PlayerOptData::getOldServerTime(), start - 1);
    ASSERT_NO_FATAL_FAILURE(playTo(start - 1));
    EXPECT_FALSE(iconListed());
    EXPECT_FALSE(ActivitySystem::getRechargeEveryDayFlag());
    ASSERT_NO_FATAL_FAILURE(playTo(start));
    EXPECT_TRUE(iconListed());
    ASSERT_NO_FATAL_FAILURE(playTo(end - 1));
    EXPECT_TRUE(iconListed());
    // The time shown is the end less the present second, so it reads 1 here and reaches 0 at the
    // end, while the icon is still listed. Reaching zero therefore must not be what hides the
    // icon; being past the end is.
    EXPECT_EQ(textIn(hud("topLeft", "btn_recharge_every/time")), "00:00:01");
    ASSERT_NO_FATAL_FAILURE(playTo(end));
    EXPECT_TRUE(iconListed()) << "the last second still counts";
    ASSERT_NO_FATAL_FAILURE(playTo(end + 1));
    EXPECT_FALSE(iconListed());
}

INSTANTIATE_TEST_SUITE_P(Zones, RechargeEveryEdgeTest, ::testing::Values(8, -5));

}  // namespace
