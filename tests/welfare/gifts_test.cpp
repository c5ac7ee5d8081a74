// The next-day and returning-player gifts in the running client against the stand-in: the
// next-day button's countdown on the registration day, the claim and its taken state on the
// second day, the screen closing from the third; the welcome gift's four lowest rewards, a
// refused acceptance that closes the offer all the same, a second gift's own screen, and an
// unanswered acceptance.

#include "gifts_env.h"

#include "welfare/ActivityNextDayPanel.h"
#include "player/GiftDataLib.h"
#include "shipgrowth/PaperDataLib.h"
#include "welfare/OldPlayerBackPanel.h"
#include "support/StandinEnv.h"

#include "welfare.pb.h"

#include <cstdio>

namespace welfaretest {
namespace {

class NextDayTest : public GiftsEnv {
protected:
    bool openNextDay() {
        if (!iconOnline("btn_next_day")) return false;
        tapIcon("btn_next_day");
        return playUntil([] { return ActivityNextDayPanel::instance() != nullptr && LoadingFrame::overlay() == nullptr; });
    }
    static engine::Node* panel() { return ActivityNextDayPanel::instance()->layout(); }
};

TEST_F(NextDayTest, OnTheRegistrationDayTheButtonCountsDownToMidnight) {
    ASSERT_TRUE(openNextDay());
    EXPECT_FALSE(enabled(panel(), "btn/btn"));
    EXPECT_EQ(labelOf(panel(), "ship_panel/ship_name"), PaperDataLib::getDataByPaperId(6)->name);
    // The countdown and the server zone's time of day add up to 23:59:59.
    int h = -1, m = -1, s = -1;
    const std::string label = labelOf(panel(), "btn/name");
    ASSERT_EQ(std::sscanf(label.c_str(), "%d:%d:%d", &h, &m, &s), 3) << label;
    const long long shown = h * 3600 + m * 60 + s;
    const long long into = (PlayerOptData::getOldServerTime() - kNewYear) % 86400;
    EXPECT_LE(std::abs(shown + into - 86399), 1) << label;
    EXPECT_EQ(label.size(), 8u) << "two digits each";
}

class NextDaySecondDayTest : public NextDayTest {
protected:
    int regDayCount() const override { return 2; }
};

TEST_F(NextDaySecondDayTest, TheClaimTakesTheGiftOnceAndTheButtonShowsItTaken) {
    ASSERT_TRUE(openNextDay());
    EXPECT_EQ(testsupport::screenFaults(), "");
    EXPECT_EQ(labelOf(panel(), "btn/name"), lang("panel_next_day_activity_btn_name_1"));
    ASSERT_TRUE(enabled(panel(), "btn/btn"));
    tapNode(under(panel(), "btn/btn"));
    EXPECT_TRUE(toasted(lang("panel_next_day_activity_show_wind_0")));
    ASSERT_TRUE(playUntil([] { return ActivityNextDayPanel::btnFlag() == ActivityNextDayPanel::TAKEN; }));
    ASSERT_TRUE(playUntil([] { return !enabled(panel(), "btn/btn"); }));
    EXPECT_EQ(labelOf(panel(), "btn/name"), lang("panel_next_day_activity_btn_name_2"));

    // Opened again: the kept code shows it taken at once; a second claim is refused with its toast.
    ActivityNextDayPanel::instance()->closePanel();
    ASSERT_TRUE(openNextDay());
    EXPECT_FALSE(enabled(panel(), "btn/btn"));
    SocketSender::getNextDay(2);
    EXPECT_TRUE(toasted(lang("panel_next_day_activity_show_wind_3")));
}

class NextDayThirdDayTest : public NextDayTest {
protected:
    int regDayCount() const override { return 3; }
};

TEST_F(NextDayThirdDayTest, TheScreenClosesAsSoonAsItOpens) {
    EXPECT_FALSE(iconOnline("btn_next_day"));
    SocketSender::getNextDay(1);
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr && sent("DceRegSecondDayGift") == 1; }));
    play(10);
    EXPECT_EQ(ActivityNextDayPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), "");
}

class ComeBackTest : public GiftsEnv {
protected:
    virtual nlohmann::json comeBack() const { return {{"giftid", 395}, {"refusals", 1}}; }
    nlohmann::json gifts() const override { return {{"comeback", comeBack()}}; }
    static engine::Node* panel() { return OldPlayerBackPanel::instance()->layout(); }
    bool welcomed() {
        return playUntil([] { return OldPlayerBackPanel::instance() != nullptr && LoadingFrame::overlay() == nullptr; });
    }
};

TEST_F(ComeBackTest, AWelcomeGiftShowsItsFourLowestRewardsAndAnyAnswerClosesIt) {
    ASSERT_TRUE(welcomed());
    EXPECT_EQ(testsupport::screenFaults(), "");
    const auto& data = OldPlayerBackPanel::instance()->data();
    ASSERT_EQ(data.size(), 8u);
    for (std::size_t k = 1; k < data.size(); ++k) EXPECT_LE(data[k - 1]->index, data[k]->index);
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(shown(panel(), "item" + std::to_string(k))) << k;
    EXPECT_NE(findNamedIn(under(panel(), "item1/item_img"), "shine"), nullptr) << "slot 1 sparkles";
    EXPECT_EQ(findNamedIn(under(panel(), "item2/item_img"), "shine"), nullptr);
    // A backdrop tap does not close it.
    tapAt({5, 5});
    play(5);
    ASSERT_NE(OldPlayerBackPanel::instance(), nullptr);

    // The stand-in refuses the first acceptance: the answer closes the screen with its toast all the same.
    tapNode(under(panel(), "btn_ok/btn_red"));
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_0")));
    EXPECT_EQ(OldPlayerBackPanel::instance(), nullptr);
}

// A second welcome gift opens its own screen over the first; each answer closes the newest, and
// the first is the gift's screen again.
TEST_F(ComeBackTest, ASecondGiftOpensItsOwnScreenAndEachAnswerClosesTheNewest) {
    ASSERT_TRUE(welcomed());
    OldPlayerBackPanel* first = OldPlayerBackPanel::instance();
    DseUserComeBack again;
    again.set_giftid(2002);
    server().sendToAll(again);
    ASSERT_TRUE(playUntil([first] { return OldPlayerBackPanel::instance() != first; }));
    OldPlayerBackPanel* second = OldPlayerBackPanel::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BasePanel::topPanel(), second);
    EXPECT_EQ(second->data().size(), GiftDataLib::getListByGiftId(2002).size());
    EXPECT_EQ(first->data().size(), 8u);

    tapNode(under(panel(), "btn_ok/btn_red"));
    ASSERT_TRUE(playUntil([first] { return OldPlayerBackPanel::instance() == first; }));
    EXPECT_EQ(BasePanel::topPanel(), first);
    tapNode(under(panel(), "btn_ok/btn_red"));
    ASSERT_TRUE(playUntil([] { return OldPlayerBackPanel::instance() == nullptr; }));
    EXPECT_TRUE(toasted(lang("panel_reward_txt_window_0")));
}

class ComeBackSilentTest : public ComeBackTest {
protected:
    nlohmann::json comeBack() const override { return {{"giftid", 2002}, {"silent", true}}; }
};

// An accept the server leaves unanswered keeps the player behind the overlay, however long: the
// overlay has no time-out of its own. A connection that breaks meanwhile is made again, and the
// passing auth answer takes the overlay down; the offer stays.
TEST_F(ComeBackSilentTest, AnUnansweredAcceptHoldsTheOverlayUntilTheBrokenConnectionIsMadeAgain) {
    ASSERT_TRUE(welcomed());
    EXPECT_TRUE(shown(panel(), "item2"));
    EXPECT_FALSE(shown(panel(), "item3"));
    EXPECT_FALSE(shown(panel(), "item4"));
    EXPECT_FALSE(shown(panel(), "item1/item_count")) << "an amount shows no count badge";
    play(15);  // the entry's last hide has run its course
    tapNode(under(panel(), "btn_ok/btn_red"));
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() != nullptr; }));
    play(30 * 12);
    EXPECT_NE(LoadingFrame::overlay(), nullptr);
    EXPECT_NE(testsupport::newestToast(), lang("loading_frame_error_1"));
    testsupport::breakConnections(server());
    ASSERT_TRUE(playUntil([] { return LoadingFrame::overlay() == nullptr; }));
    EXPECT_NE(testsupport::newestToast(), lang("loading_frame_error_1"));
    EXPECT_NE(OldPlayerBackPanel::instance(), nullptr);
}

}  // namespace
}  // namespace welfaretest
