// The login card flip: the eight cards of a day, today's turn and its toast, the prize of day 8
// (a missed day, day 7 included, leaves nothing to claim) and the claim.

#include "draws_env.h"

#include "luckydraws/DenglufanpaiPanel.h"
#include "luckydraws/DenglufanpaiPopups.h"
#include "luckydraws/DenglufanpaiSystem.h"

namespace {

using namespace drawstest;

// Drives the card flip with server messages and taps, and reads back the panel's nodes and the
// names of the requests sent. The first test follows one turn from the harbour icon to the toast;
// the second checks the prize arithmetic directly, then the claim button that depends on it.
// Reading the sent names also empties them, so a look covers just what came after the previous
// one. The node helpers go through the open panel, so the cards are sent before they are used.
class DenglufanpaiTest : public DrawsEnv {
protected:
    // Index 0 holds day 1, while today counts from 1. A -1 is a card without a number: missed if
    // its day is before today, otherwise not turned yet.
    void sendCards(std::vector<int> nums, int today, bool turned, bool claimed = false) {
        DseLoginPokerOpen m;
        for (int n : nums) m.add_nums(n);
        m.set_today(today);
        m.set_todayhaspoker(turned);
        m.set_hasgetfinal(claimed);
        serverSends(m);
    }
    engine::Node* card(int day) { return DenglufanpaiPanel::instance()->card(day); }
    engine::Node* part(int day, const char* name) { return find(card(day), name); }
    engine::Node* claim() { return find(find(DenglufanpaiPanel::instance()->getChild("bottom"), "btn_jinbi"), "btn"); }
    std::string prizeLine() { return text(find(DenglufanpaiPanel::instance()->getChild("bottom"), "txt_jinbi")); }
};

TEST_F(DenglufanpaiTest, TheCardsOfDayThreeAndTodaysTurn) {
    ASSERT_NO_FATAL_FAILURE(tapIcon("btn_denglufanpai"));
    EXPECT_EQ(sentNames(), std::vector<std::string>{"DceLoginPokerOpen"});
    sendCards({4, -1, -1, -1, -1, -1, -1, -1}, 3, false);
    ASSERT_NE(DenglufanpaiPanel::instance(), nullptr);
    EXPECT_FALSE(overlayUp());
    // Day 1 face up with its 4; day 2 missed: face down in its own colours; day 3 to turn; 4 to 8 grey.
    EXPECT_TRUE(shown(part(1, "bg_2")));
    EXPECT_EQ(dynamic_cast<engine::BitmapLabel*>(added(part(1, "num"), "number"))->string(), "4");
    // Days 2 and 4 both hold -1; today = 3 tells them apart, so day 2 loses its gem and stays
    // white while day 4 keeps its gem and is greyed.
    EXPECT_TRUE(shown(part(2, "bg_1")));
    EXPECT_FALSE(shown(part(2, "gem")));
    EXPECT_FALSE(shown(part(2, "frame")));
    EXPECT_EQ(card(2)->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_TRUE(shown(part(3, "frame")));
    EXPECT_TRUE(shown(part(3, "gem")));
    EXPECT_NE(added(DenglufanpaiPanel::instance()->effect(3), "pulse"), nullptr);
    for (int day = 4; day <= 8; ++day) {
        EXPECT_EQ(card(day)->color(), (engine::Color3B{100, 100, 100})) << day;
        EXPECT_TRUE(shown(part(day, "gem"))) << day;
    }
    // The missed day 2 already rules out a prize, yet the line keeps its question mark on day 3.
    // The 0 shows on day 8, in the next test.
    EXPECT_EQ(prizeLine(), lang("panel_denglufanpai_7", "?"));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(claim())->isEnabled());

    // A missed day takes no touch; today's card turns.
    tap(card(2));
    EXPECT_TRUE(sentNames().empty());
    tap(card(3));
    EXPECT_EQ(sentNames(), std::vector<std::string>{"DceLoginPokerAction"});
    // The new card state comes as its own message before the answer to the action. It already
    // carries the 7, but the face must stay hidden until the turn has played.
    sendCards({4, -1, 7, -1, -1, -1, -1, -1}, 3, true);
    EXPECT_EQ(DenglufanpaiPanel::instance() != nullptr, true);
    DseLoginPokerAction action;
    action.set_cash(40);
    serverSends(action);
    EXPECT_TRUE(overlayUp()) << "the turn plays under the overlay";
    EXPECT_FALSE(shown(part(3, "bg_2")));
    // The extra 0.2 s carries the clock past the end of the turn, so the overlay and the face are
    // not read on its last frame.
    seconds(DenglufanpaiPanel::TURN_SECONDS + 0.2);
    EXPECT_FALSE(overlayUp());
    EXPECT_TRUE(shown(part(3, "bg_2")));
    EXPECT_EQ(dynamic_cast<engine::BitmapLabel*>(added(part(3, "num"), "number"))->string(), "7");
    EXPECT_EQ(lastToast(), lang("panel_denglufanpai_11", 40));
    tap(card(3));
    EXPECT_TRUE(sentNames().empty()) << "turned: no longer touchable";
}

TEST_F(DenglufanpaiTest, ThePrizeOfDayEightAndItsClaim) {
    // Cards 7 down to 1 make the number, times card 8; a missed day leaves nothing to claim.
    const struct {
        std::vector<int> nums;
        long long amount;
    } cases[] = {
        {{2, 1, 0, 0, 0, 0, 0, 6}, 72},     // N = 12
        {{5, 0, 0, 0, 0, 0, 0, 3}, 15},     // leading zeros: N = 5
        {{1, 2, 3, 4, 5, 6, 7, 2}, 15308642},
        {{2, 1, 0, 0, 0, 0, 0, 0}, 0},      // card 8 shows 0
        {{2, -1, 0, 0, 0, 0, 0, 6}, 0},     // day 2 missed
        {{2, 1, 0, 0, 0, 0, -1, 6}, 0},     // day 7 missed
    };
    // The function works on the state alone, without a panel or a message. In the third case cards
    // 7 to 1 read 7654321, and card 8 doubles that to 15308642.
    for (const auto& c : cases) {
        DenglufanpaiSystem::CardState s;
        s.nums = c.nums;
        s.today = 8;
        s.todayhaspoker = true;
        EXPECT_EQ(DenglufanpaiSystem::prizeAmount(s), c.amount) << c.nums[6];
    }

    DenglufanpaiSystem::OpenPanel();
    sentNames();
    sendCards({2, 1, 0, 0, 0, 0, -1, 6}, 8, true);
    ASSERT_NE(DenglufanpaiPanel::instance(), nullptr);
    EXPECT_EQ(prizeLine(), lang("panel_denglufanpai_7", 0));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(claim())->isEnabled()) << "day 7 missed: nothing to claim";

    sendCards({2, 1, 0, 0, 0, 0, 0, 6}, 8, true);
    tickSeconds(1);
    EXPECT_EQ(prizeLine(), lang("panel_denglufanpai_7", 72));
    EXPECT_TRUE(dynamic_cast<engine::Button*>(claim())->isEnabled());
    tap(claim());
    const auto names = sentNames();  // the tick's own requests come along
    EXPECT_EQ(std::count(names.begin(), names.end(), "DceLoginPokerFinal"), 1);
    DseLoginPokerFinal refused;
    // Here 1 is the refusal and 0 the grant. Both answers follow a single tap, as the client
    // handles each when it arrives.
    refused.set_sucess(1);
    serverSends(refused);
    EXPECT_EQ(lastToast(), lang("panel_denglufanpai_13"));
    DseLoginPokerFinal granted;
    granted.set_sucess(0);
    granted.set_gold(500);
    serverSends(granted);
    ASSERT_NE(DenglufanpaiGetgoldPanel::instance(), nullptr);
    EXPECT_EQ(text(DenglufanpaiGetgoldPanel::instance()->getChild("txt_label")), lang("panel_denglufanpai_12", 500));
    tap(find(DenglufanpaiGetgoldPanel::instance()->getChild("btn_red"), "btn_red"));
    frames(2);
    EXPECT_EQ(DenglufanpaiGetgoldPanel::instance(), nullptr);
    // The cards still make 72; the claimed flag alone disables the button and changes its caption.
    sendCards({2, 1, 0, 0, 0, 0, 0, 6}, 8, true, true);
    tickSeconds(1);
    EXPECT_EQ(text(find(find(DenglufanpaiPanel::instance()->getChild("bottom"), "btn_jinbi"), "txt_name")), lang("panel_denglufanpai_btn_3"));
    EXPECT_FALSE(dynamic_cast<engine::Button*>(claim())->isEnabled());
}

}  // namespace
