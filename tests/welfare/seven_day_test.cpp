// The seven-day exchange in the running client against the stand-in: an event from 30 December
// seen on 1 January, the row states (taken before expired, today, future), a claim of today's
// normal reward and a VIP claim the server refuses, a reward's picture, and the home button while
// the screen is open.

#include "gifts_env.h"

#include "channels/VipPayPanel.h"
#include "player/ItemsShowPanel.h"
#include "welfare/SevenDayPanel.h"
#include "welfare/SevenDaySystem.h"
#include "welfare/SevendayOptData.h"

namespace welfaretest {
namespace {

// Each test here starts from the same seeded rows, so a claim made in one test is not seen by the
// next.
class SevenDayTest : public GiftsEnv {
protected:
    // Row n is day n of the event: 30 December is row 1, 31 December row 2 and 1 January row 3,
    // today. Rows 1 and 2 each have one column taken and the other not, so the past days cover
    // both the taken and the expired stamp; a row without flags has nothing claimed.
    nlohmann::json gifts() const override {
        return {{"sevenday",
                 {{"rows",
                   {{{"id", 1}, {"recvcommon", true}},
                    {{"id", 2}, {"recvvip", true}},
                    {{"id", 3}},
                    {{"id", 4}},
                    {{"id", 5}},
                    {{"id", 6}},
                    {{"id", 7}}}}}}};
    }
    // Waits for the icon to come online before tapping it, then for the panel to exist. A timeout
    // in either wait returns false, so callers assert on the result before they touch the panel.
    bool openSevenDay() {
        if (!playUntil([] { return iconOnline("btn_seven_day"); })) return false;
        tapIcon("btn_seven_day");
        return playUntil([] { return SevenDayPanel::instance() != nullptr; });
    }
    // Positions count from 1. The result is null when there is no panel or the list holds no item
    // at that position, which the tests use as a sign of what is in view. Look the row up again
    // after a scroll or claim instead of keeping the pointer.
    static engine::Node* row(int position) {
        List* list = SevenDayPanel::instance() ? SevenDayPanel::instance()->list() : nullptr;
        ListItem* item = list ? list->getItemAt(position) : nullptr;
        return item ? item->view().get() : nullptr;
    }
    // The three widgets of a reward column: button, taken stamp, expired stamp.
    struct Column {
        // The order matters, as the expectations are written positionally: claimable is {true,
        // true, false, false}, taken {false, false, true, false}, expired {false, false, false,
        // true}, and a future day {true, false, false, false}, its button visible but disabled.
        bool button, enabled, taken, expired;
        bool operator==(const Column&) const = default;
    };
    // Visibility is read from the button's group and the enabled state from the btn_red inside it,
    // so a shown but disabled button can be told from a hidden one.
    static Column column(int position, bool vip) {
        engine::Node* r = row(position);
        const std::string btn = vip ? "btn_vip" : "btn_normal";
        return {shown(r, btn), enabled(r, btn + "/btn_red"), shown(r, vip ? "vip_lingqu" : "lingqu"),
                shown(r, vip ? "vip_guoqi" : "guoqi")};
    }
};

TEST_F(SevenDayTest, RowsShowTakenExpiredTodayAndFutureAndTodayIsInView) {
    ASSERT_TRUE(openSevenDay());
    EXPECT_EQ(testsupport::screenFaults(), "");
    EXPECT_TRUE(SevenDaySystem::Open());
    EXPECT_EQ(SevendayOptData::GetSevendayData().size(), 7u);
    ASSERT_NE(row(3), nullptr) << "the list is scrolled to today's row";
    EXPECT_EQ(labelOf(row(3), "title_noraml_name"), "1" + lang("panel_seven_day_comment_1") + "1" +
                                                        lang("panel_seven_day_comment_2") + lang("panel_seven_day_comment_8"));
    EXPECT_EQ(labelOf(row(3), "title_vip_name"), lang("panel_seven_day_comment_5") + "3" + lang("panel_seven_day_comment_9"));
    EXPECT_EQ(labelOf(SevenDayPanel::instance()->layout(), "btn/txt_name"), lang("panel_seven_day_btn_vip"));
    EXPECT_EQ(column(3, false), (Column{true, true, false, false}));
    EXPECT_EQ(column(3, true), (Column{true, true, false, false})) << "the server judges the VIP level";

    // The two days before: the first row's date is in December.
    ASSERT_NE(row(1), nullptr);
    // substr counts bytes: the two digits of the month and a one-byte separator text.
    EXPECT_EQ(labelOf(row(1), "title_noraml_name").substr(0, 3), "12" + lang("panel_seven_day_comment_1"));
    EXPECT_EQ(column(1, false), (Column{false, false, true, false}));
    EXPECT_EQ(column(1, true), (Column{false, false, false, true}));
    EXPECT_EQ(column(2, false), (Column{false, false, false, true}));
    EXPECT_EQ(column(2, true), (Column{false, false, true, false})) << "taken is tested before expired";

    // Scrolled on: the days to come.
    const engine::Vec2 from = testsupport::boxCentre(row(2));
    auto& touch = engine::Director::instance().touchDispatcher();
    touch.began(from);
    // Eight moves of 40 add up to the 320 at which the touch ends, with a frame played after each
    // so the list can follow.
    for (int k = 1; k <= 8; ++k) {
        touch.moved({from.x, from.y + 40.0f * k});
        play(1);
    }
    touch.ended({from.x, from.y + 320});
    ASSERT_TRUE(playUntil([] { return row(5) != nullptr; }));
    EXPECT_EQ(column(5, false), (Column{true, false, false, false}));
    EXPECT_EQ(column(5, true), (Column{true, false, false, false}));
}

TEST_F(SevenDayTest, ARewardsPictureShowsThatItemUnderTheTakenTitle) {
    ASSERT_TRUE(openSevenDay());
    for (const char* picture : {"item_img", "vip_item_img"}) {
        tapNode(under(row(3), picture));
        ASSERT_TRUE(playUntil([] { return BagChestOpenPanel::instance() != nullptr; })) << picture;
        EXPECT_EQ(BagChestOpenPanel::instance()->rowCount(), 1) << picture;
        EXPECT_EQ(labelOf(BagChestOpenPanel::instance()->layout(), "txt_name"), lang("panel_monthSignIn_tit2"));
        EXPECT_EQ(testsupport::sheetsOf(*BagChestOpenPanel::instance()),
                  testsupport::rewardPopupSheets(testsupport::RewardArt::Own))
            << picture;
        // Closed before the next picture, or the wait for an instance would be met at once by the
        // old popup.
        BagChestOpenPanel::close();
        play(2);
    }
}

TEST_F(SevenDayTest, TodaysClaimMarksTheRowAndARefusalShowsItsToast) {
    ASSERT_TRUE(openSevenDay());
    tapNode(under(row(3), "btn_normal/btn_red"));
    EXPECT_TRUE(toasted(lang("panel_seven_day_wind_word_9")));
    EXPECT_EQ(SevenDaySystem::itemIndex(), 3);
    EXPECT_EQ(column(3, false), (Column{false, false, true, false}));

    tapNode(under(row(3), "btn_vip/btn_red"));
    EXPECT_TRUE(toasted(lang("panel_seven_day_wind_word_4"))) << "VIP level 0 is below the row's 3";
    // The refusal leaves the button enabled and sets no stamp.
    EXPECT_EQ(column(3, true), (Column{true, true, false, false}));

    // Codes the client has no text of show the general one.
    SevenDayPanel::wind_word(9);
    EXPECT_EQ(testsupport::newestToast(), lang("panel_seven_day_wind_word_8"));
}

TEST_F(SevenDayTest, TheHomeButtonSendsNothingWhileOpenAndTheVipButtonLeadsToRecharge) {
    ASSERT_TRUE(openSevenDay());
    // Counted after opening, so only a request caused by the second tap could change it; the ten
    // frames give such a request time to go out.
    const int asked = sent("DceSevenDaysExchangeData");
    tapIcon("btn_seven_day");
    play(10);
    EXPECT_EQ(sent("DceSevenDaysExchangeData"), asked);

    tapNode(under(SevenDayPanel::instance()->layout(), "btn/btn"));
    // Checked with no frames played since the tap: the panel closes within the touch itself, while
    // the recharge screen is waited for.
    EXPECT_EQ(SevenDayPanel::instance(), nullptr);
    EXPECT_FALSE(SevenDaySystem::Open());
    EXPECT_TRUE(playUntil([] { return VipPayPanel::instance() != nullptr; }));
    EXPECT_EQ(SevendayOptData::GetSevendayData().size(), 7u) << "the rows stay after closing";
}

}  // namespace
}  // namespace welfaretest
