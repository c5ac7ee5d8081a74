// The limited war in the running client against the stand-in: the goal rows from the server's
// states, a claim with the reward popup and the red dot, a refusal, an answer nobody asked for,
// the last day's countdown to midnight, and the days left as the server counts them from the
// registration time.

#include "gifts_env.h"

#include "welfare/LimitDataLib.h"
#include "welfare/LimitWarPanel.h"

#include <ostream>
#include <string>

namespace welfaretest {
namespace {

class LimitWarTest : public GiftsEnv {
protected:
    nlohmann::json gifts() const override {
        return {{"limitwar", {{"completed", {1, 2, 4}}, {"received", {1}}}}};
    }
    bool openWar() {
        tapIcon("btn_limitwar");
        return playUntil([] { return LimitWarPanel::instance() != nullptr; });
    }
    static engine::Node* row(int goal) {
        List* list = LimitWarPanel::instance() ? LimitWarPanel::instance()->list() : nullptr;
        ListItem* item = list ? list->getItemAt(goal) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    static engine::Node* panel() { return LimitWarPanel::instance()->layout(); }
};

TEST_F(LimitWarTest, RowsFollowTheGoalStatesAndAClaimOpensThePopupAndClearsTheRedDot) {
    ASSERT_TRUE(iconOnline("btn_limitwar"));
    ASSERT_TRUE(openWar());
    EXPECT_EQ(testsupport::screenFaults(), "");
    EXPECT_FALSE(LimitDataLib::getIsAsk());
    EXPECT_EQ(labelOf(panel(), "time"), "6" + lang("panel_limit_war_text_days"));
    EXPECT_TRUE(CanUseSystem::getLimitUseFlag()) << "goals 2 and 4 wait to be claimed";
    // Taken: the stamp; completed: the button enabled; not completed: disabled.
    ASSERT_NE(row(3), nullptr);
    EXPECT_TRUE(shown(row(1), "hav_flag"));
    EXPECT_FALSE(shown(row(1), "btn"));
    EXPECT_TRUE(enabled(row(2), "btn/btn_red"));
    EXPECT_FALSE(shown(row(2), "hav_flag"));
    EXPECT_FALSE(enabled(row(3), "btn/btn_red"));
    EXPECT_EQ(labelOf(row(2), "title"), lang("panel_limit_war_text_fight") + LimitDataLib::getDataById(2)->name);
    // Goal 2's gift has two records: the third cell is hidden. Type 2 is a red row.
    EXPECT_TRUE(shown(row(2), "item_2"));
    EXPECT_FALSE(shown(row(2), "item_3"));
    EXPECT_TRUE(shown(row(2), "redBg"));
    EXPECT_FALSE(shown(row(2), "blueBg"));
    EXPECT_TRUE(shown(row(1), "blueBg"));

    tapNode(under(row(2), "btn/btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; }));
    EXPECT_EQ(ActivityShowPanel::instance()->kind(), 8);
    EXPECT_TRUE(LimitDataLib::getDataById(2)->havGotten);
    EXPECT_TRUE(shown(row(2), "hav_flag"));
    EXPECT_FALSE(shown(row(2), "btn"));
    EXPECT_TRUE(CanUseSystem::getLimitUseFlag()) << "goal 4 still waits";
}

TEST_F(LimitWarTest, ARefusedClaimShowsNothingAndKeepsThePopupArmed) {
    ASSERT_TRUE(openWar());
    // Goal 3 is not completed: the server refuses it (its button is disabled, the request is the
    // client's own).
    ActivitySystem::setActivityShowPanelFlag(true);
    LimitWarPanel::instance()->claim(3);
    const std::string before = testsupport::newestToast();
    ASSERT_TRUE(playUntil([] { return sent("DceGetDayLimitFight") == 1; }));
    play(30);
    EXPECT_EQ(ActivityShowPanel::instance(), nullptr);
    EXPECT_TRUE(ActivitySystem::getActivityShowPanelFlag());
    EXPECT_EQ(testsupport::newestToast(), before);
    EXPECT_FALSE(LimitDataLib::getDataById(3)->havGotten);
}

TEST_F(LimitWarTest, AClaimAnsweredAfterTheScreenClosedStillMarksTheGoalAndOpensThePopup) {
    ASSERT_TRUE(openWar());
    tapNode(under(row(2), "btn/btn_red"));
    LimitWarPanel::instance()->onCloseBtnClicked();
    ASSERT_EQ(LimitWarPanel::instance(), nullptr);
    ASSERT_TRUE(playUntil([] { return ActivityShowPanel::instance() != nullptr; }));
    EXPECT_EQ(ActivityShowPanel::instance()->kind(), 8);
    EXPECT_TRUE(LimitDataLib::getDataById(2)->havGotten);
}

TEST_F(LimitWarTest, AnUnaskedGoalStateOnlyUpdatesTheGoalsAndTheRedDot) {
    SocketSender::GetLimitWarData();
    ASSERT_TRUE(playUntil([] { return LimitDataLib::getDataById(4)->completed; }));
    play(10);
    EXPECT_EQ(LimitWarPanel::instance(), nullptr);
    EXPECT_TRUE(CanUseSystem::getLimitUseFlag());
    EXPECT_TRUE(LimitDataLib::getDataById(1)->havGotten);
}

// The seventh registration day, half a minute before midnight.
class LimitWarLastDayTest : public LimitWarTest {
protected:
    int regDayCount() const override { return 7; }
    long long serverTime() const override { return kNewYear + 86400 - 30; }
};

TEST_F(LimitWarLastDayTest, CountsDownInRedAndClosesAtMidnight) {
    ASSERT_TRUE(openWar());
    auto* time = dynamic_cast<engine::Label*>(under(panel(), "time"));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_TRUE(enabled(row(2), "btn/btn_red")) << "the last day still claims";
    ASSERT_TRUE(playUntil([&] { return time->string() != "00:00:00"; }));
    EXPECT_EQ(time->string().substr(0, 6), "00:00:");
    ASSERT_TRUE(playUntil([] { return LimitWarPanel::instance() == nullptr; }));
    EXPECT_GE(PlayerOptData::getServerTime(), kNewYear + 86400 - 1) << "closed at midnight, not before";
}

// Opened after the week: the same countdown, and no goal can be claimed.
class LimitWarLateTest : public LimitWarTest {
protected:
    int regDayCount() const override { return 8; }
};

TEST_F(LimitWarLateTest, EveryClaimButtonIsDisabled) {
    ASSERT_FALSE(iconOnline("btn_limitwar"));
    ASSERT_TRUE(openWar());
    EXPECT_EQ(labelOf(panel(), "time"), "00:00:00");
    for (int goal = 2; goal <= 3; ++goal) EXPECT_FALSE(enabled(row(goal), "btn/btn_red")) << goal;
}

// A scenario that gives the registration time and no count: the server counts the days by the
// calendar of its zone (UTC+8), the day of registration being day 1.
struct Registered {
    const char* what;
    long long registered;  // seconds from the midnight that starts 1 January
    int count;
    const char* daysLeft;  // empty: the limited war is over
};

void PrintTo(const Registered& r, std::ostream* os) { *os << r.what; }

class RegistrationDayTest : public LimitWarTest, public ::testing::WithParamInterface<Registered> {
protected:
    nlohmann::json player() const override {
        nlohmann::json p = LimitWarTest::player();
        p.erase("regdaycount");
        p["regtime"] = kNewYear + GetParam().registered;
        return p;
    }
};

TEST_P(RegistrationDayTest, TheLimitedWarCountsTheDaysSinceRegistration) {
    const Registered& r = GetParam();
    ASSERT_TRUE(playUntil([&r] { return PlayerOptData::getRegDayCount() == r.count; })) << PlayerOptData::getRegDayCount();
    if (std::string(r.daysLeft).empty()) {
        EXPECT_FALSE(iconOnline("btn_limitwar"));
        return;
    }
    ASSERT_TRUE(iconOnline("btn_limitwar"));
    ASSERT_TRUE(openWar());
    EXPECT_EQ(labelOf(panel(), "time"), r.daysLeft + lang("panel_limit_war_text_days"));
}

// The server's clock stands at 10:30 on 1 January (02:30 UTC).
INSTANTIATE_TEST_SUITE_P(
    Days, RegistrationDayTest,
    ::testing::Values(Registered{"ThisMorning", 7 * 3600, 1, "6"},  // still 31 December in UTC
                      Registered{"AMinuteBeforeMidnight", -60, 2, "5"},
                      Registered{"ThreeDaysBefore", -3 * 86400 + 7200, 4, "3"},
                      Registered{"TwentyNineDaysBefore", -29 * 86400 + 7200, 30, ""}),
    [](const ::testing::TestParamInfo<Registered>& i) { return std::string(i.param.what); });

}  // namespace
}  // namespace welfaretest
