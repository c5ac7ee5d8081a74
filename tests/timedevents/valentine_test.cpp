// The Valentine gift event against the stand-in: opened from the HUD icon, the free and paid gifts
// with the client's own checks, the rewards laid out, the server's refusals, the figure's effect
// played on the test clock, the reward preview and the screen's links.

#include "valentine_redbag_env.h"

#include "channels/VipPayPanel.h"
#include "timedevents/ActivityValentinesDayXQPanel.h"
#include "timedevents/ActivtyValentinesDayPanel.h"
#include "timedevents/ValentineRequests.h"
#include "toolkit/RulesPopup.h"

namespace {

using namespace eventtest;
using Panel = ActivtyValentinesDayPanel;

class ValentineTest : public EventsEnv {
protected:
    void openScreen() {
        ASSERT_NO_FATAL_FAILURE(tapActivity("btn_qingrenjie"));
        ASSERT_TRUE(playUntil([] { return Panel::instance() != nullptr; })) << "the Valentine screen";
        ASSERT_TRUE(settled());
    }
    static Panel* screen() { return Panel::instance(); }
    static engine::Node* item(int i) { return in(screen()->getChild("item_panel"), "item_" + std::to_string(i)); }
    static std::string roseLine() { return shownText(screen()->getChild("gem_free")); }
    void give(const char* button) { tapNode(in(screen()->getChild(button), "btn")); }
    // Gives and waits for the answer.
    void giveAndWait(const char* button, int sentBefore) {
        give(button);
        ASSERT_TRUE(playUntil([&] { return sent("DceValentineGiveGift") == sentBefore + 1; }));
        ASSERT_TRUE(settled());
        play(2);
    }
};

TEST_F(ValentineTest, TheHudIconOpensTheScreenAndTheFreeRoseGivesOneReward) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_EQ(sent("DceValentineDataRequest"), 1);
    EXPECT_EQ(text(screen()->getChild("time_1")), lang("panel_activty_valentines_day_text_1"));
    EXPECT_FALSE(text(screen()->getChild("time_2")).empty()) << "the period";
    EXPECT_EQ(text(screen()->getChild("gem_one")), "20");
    EXPECT_EQ(text(screen()->getChild("gem_two")), "180");
    engine::Node* items = screen()->getChild("item_panel");
    EXPECT_EQ(text(in(items, "title")), lang("panel_activty_valentines_day_text_3"));
    EXPECT_TRUE(shown(in(items, "comment")));
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(shown(item(i))) << i;
    EXPECT_EQ(roseLine(), lang("panel_activty_valentines_day_text_6") + "1" + lang("panel_activty_valentines_day_text_7"));
    EXPECT_FALSE(shown(screen()->getChild("girl_2")));
    EXPECT_FALSE(shown(screen()->getChild("heart")));

    give("btn_free");
    EXPECT_TRUE(shown(screen()->getChild("f_3"))) << "the rose flies";
    ASSERT_TRUE(playUntil([] { return sent("DceValentineGiveGift") == 1; }));
    ASSERT_TRUE(settled());
    play(20);
    EXPECT_FALSE(shown(screen()->getChild("f_3"))) << "and is gone after half a second";
    // One reward: the middle cell only.
    for (int i : {1, 2, 4, 5}) EXPECT_FALSE(shown(item(i))) << i;
    ASSERT_TRUE(shown(item(3)));
    EXPECT_EQ(text(in(item(3), "name")), "20" + lang("panel_bagchestopen_txt_diamond"));
    EXPECT_FALSE(shown(in(item(3), "count")));
    EXPECT_EQ(text(in(items, "title")), lang("panel_activty_valentines_day_text_5"));
    EXPECT_FALSE(shown(in(items, "comment")));
    EXPECT_NE(roseLine().find("0"), std::string::npos);

    // No rose left: the client says so and sends nothing.
    give("btn_free");
    play(3);
    EXPECT_EQ(lastToast(), lang("panel_activty_valentines_day_text_21"));
    EXPECT_EQ(sent("DceValentineGiveGift"), 1);
    EXPECT_FALSE(LoadingFrame::overlay());
}

TEST_F(ValentineTest, TheBouquetGivesFiveRewardsAndThePricesAreCheckedFirst) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    ASSERT_NO_FATAL_FAILURE(giveAndWait("btn_two", 0));
    EXPECT_EQ(PlayerOptData::getCash(), 20) << "the server took the price";
    // The first five drops in turn: 20 diamonds, two oil cans, 5000 gold, three part pieces, a part.
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(shown(item(i))) << i;
    EXPECT_EQ(text(in(item(1), "name")), "20" + lang("panel_bagchestopen_txt_diamond"));
    EXPECT_FALSE(shown(in(item(1), "count")));
    EXPECT_EQ(text(in(in(item(2), "count"), "txt_num")), "2");
    EXPECT_EQ(text(in(item(3), "name")), "5000" + lang("panel_bagchestopen_txt_coin"));
    EXPECT_EQ(text(in(in(item(4), "count"), "txt_num")), "3");
    EXPECT_FALSE(shown(in(item(5), "count")));

    // Diamonds equal to the price are enough; below it nothing goes out.
    ASSERT_NO_FATAL_FAILURE(giveAndWait("btn_one", 1));
    EXPECT_EQ(PlayerOptData::getCash(), 0);
    for (const char* b : {"btn_one", "btn_two"}) {
        SCOPED_TRACE(b);
        give(b);
        play(3);
        EXPECT_EQ(lastToast(), lang("panel_activty_valentines_day_text_22"));
        EXPECT_EQ(sent("DceValentineGiveGift"), 2);
    }
}

// The server's refusals toast the key of their code and change nothing on the screen.
TEST_F(ValentineTest, RefusalsShowTheirToastAndLeaveTheScreen) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    ASSERT_NO_FATAL_FAILURE(giveAndWait("btn_free", 0));
    ASSERT_NO_FATAL_FAILURE(giveAndWait("btn_two", 1));  // 20 diamonds left on the server
    const std::string rewards = shownText(screen()->getChild("item_panel"));
    const struct {
        int kind;
        const char* key;
    } cases[] = {{1, "panel_activty_valentines_day_text_21"}, {3, "panel_activty_valentines_day_text_22"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SocketSender::GetValentineGiveGift(c.kind);
        ASSERT_TRUE(playUntil([&] { return lastToast() == lang(c.key); }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(shownText(screen()->getChild("item_panel")), rewards);
        EXPECT_EQ(Panel::state().roseCount, 0);
    }
    // Any other code toasts the key of its code too, also one the locale file lacks (the stand-in
    // refuses an unknown kind with 4).
    SocketSender::GetValentineGiveGift(9);
    ASSERT_TRUE(playUntil([&] { return lastToast() == lang("panel_activty_valentines_day_text_24"); }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownText(screen()->getChild("item_panel")), rewards);
}

// The effect comes from a draw seeded with the device's second: find a second whose draw plays
// the effect wanted and give at that second.
TEST_F(ValentineTest, TheFigurePlaysTheEffectOfItsDraw) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    std::int64_t second = clock().wallSeconds() + 5;
    while (Panel::effectFor(1, Panel::effectDraw(second)) != 1) ++second;
    clock().setWallSeconds(second);
    ASSERT_NO_FATAL_FAILURE(giveAndWait("btn_free", 0));
    ASSERT_EQ(clock().wallSeconds(), second) << "the answer came within the second";
    EXPECT_TRUE(Panel::state().effectPlaying);
    EXPECT_EQ(screen()->lastEffect(), 1);
    EXPECT_TRUE(shown(screen()->getChild("girl_2")));
    EXPECT_FALSE(shown(screen()->getChild("girl_3")));
    playSeconds(3.5);
    EXPECT_EQ(screen()->getChild("girl_2")->opacity(), 255) << "the pose has faded in";
    EXPECT_EQ(screen()->getChild("girl_1")->opacity(), 0) << "the rest pose has faded out";
    playSeconds(4);
    EXPECT_FALSE(Panel::state().effectPlaying);
    EXPECT_FALSE(shown(screen()->getChild("girl_2")));
    EXPECT_TRUE(shown(screen()->getChild("girl_1")));
    EXPECT_EQ(screen()->getChild("girl_1")->opacity(), 255);

    // The bouquet's third band holds the pose for three seconds while the heart flies up and left.
    second = clock().wallSeconds() + 5;
    while (Panel::effectFor(3, Panel::effectDraw(second)) != 2) ++second;
    clock().setWallSeconds(second);
    engine::Node* heart = screen()->getChild("heart");
    const engine::Vec2 home = heart->position();
    ASSERT_NO_FATAL_FAILURE(giveAndWait("btn_two", 1));
    EXPECT_EQ(screen()->lastEffect(), 2);
    EXPECT_TRUE(shown(screen()->getChild("girl_3")));
    EXPECT_FALSE(shown(screen()->getChild("girl_1")));
    EXPECT_TRUE(shown(heart));
    playSeconds(1.5);
    EXPECT_LT(heart->position().x, home.x);
    EXPECT_GT(heart->position().y, home.y);
    EXPECT_GT(heart->scaleX(), 0.5f);
    // Closing in the middle of an effect leaves none running for the next opening.
    screen()->closePanel();
    play(3);
    EXPECT_FALSE(Panel::state().effectPlaying);
    ASSERT_NO_FATAL_FAILURE(openScreen());
    EXPECT_FALSE(shown(screen()->getChild("girl_3")));
    EXPECT_TRUE(shown(screen()->getChild("girl_1")));
    EXPECT_FALSE(shown(screen()->getChild("heart")));
}

// The bands of "valentine.txt" (row 1: 30; rows 2 and 3: 30/30/30 and 20/30/40), bounds inclusive;
// the second band plays effect 3 and the third effect 2; the free gift knows band 1 only.
TEST_F(ValentineTest, TheDrawFallsInTheBandsOfTheGiftsRow) {
    const struct {
        int type;
        double r;
        int effect;
    } cases[] = {{1, 30, 1}, {1, 30.01, 0}, {1, 98.9, 0}, {2, 0, 1},    {2, 30, 1},   {2, 30.5, 3}, {2, 60, 3},
                 {2, 60.5, 2}, {2, 90, 2}, {2, 90.1, 0}, {3, 20, 1}, {3, 50, 3}, {3, 50.1, 2}, {3, 90, 2}, {3, 90.5, 0}};
    for (const auto& c : cases) EXPECT_EQ(Panel::effectFor(c.type, c.r), c.effect) << c.type << " " << c.r;
    for (std::int64_t s : {0LL, 1771041600LL, 1771041601LL}) {
        const double r = Panel::effectDraw(s);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 99);
        EXPECT_EQ(r, Panel::effectDraw(s)) << "one second, one draw";
    }
}

TEST_F(ValentineTest, ThePreviewListsTheRewardsSixToARow) {
    ASSERT_NO_FATAL_FAILURE(openScreen());
    tapNode(in(screen()->getChild("sevenday_btn"), "btn_red"));
    ASSERT_TRUE(playUntil([] { return ActivityValentinesDayXQPanel::instance() != nullptr; }));
    play(3);
    ActivityValentinesDayXQPanel* preview = ActivityValentinesDayXQPanel::instance();
    EXPECT_EQ(sent("DceValentineGiveGift"), 0) << "the preview only displays";
    // Eight rewards: two rows, the second with two cells.
    ASSERT_EQ(preview->rows().size(), 2u);
    EXPECT_FALSE(shown(screen()->layout())) << "the screen hides beneath";
    engine::Node* area = preview->getChild("huadong_1");
    std::vector<engine::Node*> cells;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (n->name().rfind("item_", 0) == 0 && n->name().size() == 6 && toolkit::findWidget(n, "item_name")) cells.push_back(n);
        for (const auto& c : n->children()) walk(c.get());
    };
    walk(area);
    int visible = 0;
    for (engine::Node* c : cells) visible += c->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 8);
    // Diamonds show their kind, without the amount or a badge.
    engine::Node* first = cells.front();
    EXPECT_EQ(text(toolkit::findWidget(first, "item_name")), lang("panel_bagchestopen_txt_diamond"));
    EXPECT_FALSE(toolkit::findWidget(first, "item_count")->isVisible());

    ActivityValentinesDayXQPanel::open();  // a second opening shows the one preview
    play(2);
    EXPECT_EQ(ActivityValentinesDayXQPanel::instance(), preview);
    tapNode(preview->getChild("close"));
    play(3);
    EXPECT_EQ(ActivityValentinesDayXQPanel::instance(), nullptr);
    EXPECT_TRUE(shown(screen()->layout())) << "and shows again";

    // The rules link opens its popup; the recharge button leaves for the recharge screen.
    tapNode(named(screen()->layout(), "rules_link"));
    play(3);
    ASSERT_NE(ActivityYaoQingDescPanel::instance(), nullptr);
    EXPECT_TRUE(shown(screen()->layout())) << "the rules stay over the screen";
    ActivityYaoQingDescPanel::instance()->closePanel();
    play(3);
    tapNode(in(screen()->getChild("btn_charge"), "btn_red"));
    play(5);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(VipPayPanel::instance(), nullptr);
    EXPECT_EQ(Panel::state().lastGiftType, 1);
    EXPECT_EQ(Panel::state().ringPhase, 6);
}

}  // namespace
