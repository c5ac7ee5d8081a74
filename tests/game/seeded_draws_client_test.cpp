// The treasure hunt, the lucky wheel, the chest-points exchange, the card flip and the
// limited-time draws of the whole client against the stand-in game server of the level-30
// scenario, whose draws pick from their seeded pools: the counters the server keeps come back
// after a hunt; a wheel spun runs on the test clock to the slot of the prize the server picked and
// cannot be spun twice; an exchange spends the server's points until its limit refuses it; today's
// card turns to the server's number and pays its diamonds; a free ship draw is followed by a paid
// one; a captain draw shows the captain the server picked.

#include "client_env.h"

#include "luckydraws/BaoxiangDHPanel.h"
#include "luckydraws/DenglufanpaiPanel.h"
#include "luckydraws/LimitCaptainGetPanel.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoPanel.h"
#include "luckydraws/TanbaoSystem.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "luckydraws/XianshizhanjianShipGet.h"
#include "luckydraws/XianshizhanjianSystem.h"
#include "luckydraws/ZhuanpanPanel.h"
#include "engine/Label.h"
#include "player/PlayerOptData.h"
#include "toolkit/List.h"

namespace {

using clienttest::ClientTest;

// The lookups pass a missing node on as null, empty text or false, so they can be nested. The
// helpers that assert return void, as the fatal assertions require, and a fatal failure leaves
// only the helper. That is why the tests call them inside ASSERT_NO_FATAL_FAILURE.
class SeededDrawsClientTest : public ClientTest {
protected:
    // Taps the event's icon and returns at once. The caller has to wait for the panel itself,
    // since each event opens a different one.
    void openIcon(const char* icon) {
        const std::string button = std::string(icon) + "/btn";
        // The icon can be folded away behind the limited-time button. That button is tapped only
        // while the icon is not on show, and the icon is then looked up again.
        if (!visible(hud("topLeft", button))) {
            tap(hud("topLeft", "btn_limt_active/btn"));
            play(5);
        }
        ASSERT_TRUE(visible(hud("topLeft", button))) << icon << " while its event runs";
        tap(hud("topLeft", button));
    }
    // Finds a, then b beneath it. Going through the group matters because names such as "btn"
    // repeat: in(in(left, "blue"), "btn") cannot end at the button of "red". An empty b returns a
    // itself, and a null root or a missing a gives null.
    static engine::Node* in(engine::Node* root, std::string_view a, std::string_view b = "") {
        engine::Node* n = root ? toolkit::findWidget(root, a) : nullptr;
        return b.empty() || !n ? n : toolkit::findWidget(n, b);
    }
    // Everything a node shows as text: its labels and the runs of its text blocks.
    static std::string shows(engine::Node* n) {
        // A hidden node adds nothing, and neither does anything beneath it, so the result is only
        // what the player could read.
        if (!n || !n->isVisible()) return {};
        // A label ends the descent: its own children are not searched for more text.
        if (auto* l = dynamic_cast<engine::Label*>(n)) return l->string();
        std::string out;
        // The parts are joined in child order with no separator, so an expected text must be put
        // together the same way: words before, number, words after.
        for (const auto& c : n->children()) out += shows(c.get());
        return out;
    }
    // Builds an expected text from the client's own text table with the values filled in, so a
    // test depends on the key and the numbers and not on the wording.
    template <class... A>
    static std::string say(std::string_view key, const A&... args) {
        return Config_LocaleText::lang(key, args...);
    }
    // False for a null node and for a node that is no Button, as well as for a disabled button.
    static bool enabled(engine::Node* n) {
        auto* b = dynamic_cast<engine::Button*>(n);
        return b && b->isEnabled();
    }
};

TEST_F(SeededDrawsClientTest, AHuntComesBackWithTheServersCounters) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_tanbao"));
    ASSERT_TRUE(playUntil([] { return TanbaoPanel::instance() != nullptr; })) << "the treasure hunt";
    play(5);
    // The panel and its left side are kept for the whole test: the result opens over the hunt, and
    // the same label is read again afterwards.
    TanbaoPanel* p = TanbaoPanel::instance();
    engine::Node* left = p->getChild("left");
    EXPECT_EQ(labelText(in(left, "tanbaocount")), "12");
    // The ranking has been filled at least as far as its item 7.
    EXPECT_NE(p->rankList()->getItemAt(7), nullptr);
    // One of the two free hunts left: the server counts it and sends its counters first.
    tap(in(in(left, "blue"), "btn"));
    ASSERT_TRUE(playUntil([] { return TanbaoOpenOnePanel::instance() != nullptr; })) << "the result";
    // The count for the shorter name takes in the longer one as well, so the data requests are
    // subtracted. One data request and one hunt count as 2 - 1 = 1.
    EXPECT_EQ(received("DceGhostShip") - received("DceGhostShipData"), 1);
    EXPECT_EQ(labelText(in(left, "tanbaocount")), "13");
    // One of the two free hunts was used before the test began, so this hunt makes it two.
    EXPECT_EQ(TanbaoPanel::freeTimesUsed(), 2);
    EXPECT_FALSE(busy());
}

TEST_F(SeededDrawsClientTest, AWheelRunsToTheSlotOfTheServersPrizeOncePerDay) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_lucky"));
    ASSERT_TRUE(playUntil([] { return ZhuanpanPanel::instance() != nullptr; })) << "the wheel";
    play(15);
    ZhuanpanPanel* w = ZhuanpanPanel::instance();
    tap(w->pointer());
    // The start is awaited before the stop. Without this wait the next one would be met at once,
    // while the wheel still stands and waits for the server's answer.
    ASSERT_TRUE(playUntil([w] { return w->spinning(); })) << "the spin";
    ASSERT_TRUE(playUntil([w] { return !w->spinning(); }, 30 * 10)) << "the stop";
    play(3);
    // The slot is counted from 1. The check below guards both uses that follow, the angle and the
    // item's name.
    const int slot = w->lit();
    ASSERT_GE(slot, 1);
    // The rotation adds up and does not wrap at 360: twelve full turns, then 36 degrees for each
    // slot after the first. Slot 1 stops at 4320, slot 4 at 4320 + 3 * 36 = 4428.
    EXPECT_NEAR(w->pointer()->rotation(), 12 * 360 + (slot - 1) * 36, 0.01);
    // The toast names the prize of that slot.
    const std::string name = labelText(in(w->getChild("zhuanpan_list"), "item_" + std::to_string(slot), "item_name"));
    EXPECT_NE(lastToast().find(name), std::string::npos) << lastToast();
    // Spun today: the server refuses a second spin.
    tap(w->pointer());
    // The second press does reach the server, which makes two spin requests without the data
    // requests. The refusal is therefore the server's answer and not a check in the client.
    ASSERT_TRUE(playUntil([] { return !busy() && received("DceLuckyWheelActivity") - received("DceLuckyWheelActivityData") == 2; }));
    play(10);
    EXPECT_EQ(lastToast(), lang("panel_zhuanpan_txt_wind_2"));
}

TEST_F(SeededDrawsClientTest, AnExchangeSpendsTheServersPointsUntilItsLimitRefusesIt) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_baoxiangdh"));
    ASSERT_TRUE(playUntil([] { return BaoxiangDHPanel::instance() != nullptr; })) << "the exchange";
    play(5);
    BaoxiangDHPanel* p = BaoxiangDHPanel::instance();
    // The starting balance for all the sums below: 900 points.
    EXPECT_EQ(labelText(p->getChild("total")), say("panel_yy_activite_yy_daduihuan_2", 900));
    // Looks the row up afresh at each call, because an exchange draws the rows again and a node
    // kept from before could be out of date. A missing item gives null, which in() passes on.
    auto row = [p](int i) -> engine::Node* {
        ListItem* item = p->list()->getItemAt(i);
        return item ? item->view().get() : nullptr;
    };
    // The stand-in's log names the open request after the exchange's own name.
    auto exchanges = [] { return received("DceLuckBoxPointExchange") - received("DceLuckBoxPointExchangeOpen"); };
    // Taps one row's button and waits for the whole round trip. The request count is taken first,
    // so the helper can run several times in one test.
    auto exchange = [&](int i, const char* toastKey) {
        const int before = exchanges();
        tap(in(in(row(i), "btn"), "btn_red"));
        // Exactly one more request must have gone out, also for the refused exchanges: the toast
        // has to come from the server's answer and not from the client alone.
        ASSERT_TRUE(playUntil([&] { return !busy() && exchanges() == before + 1 && lastToast() == lang(toastKey); }))
            << toastKey;
        // Gives the list time to draw its rows again before the next lookup.
        play(2);
    };
    // The blueprint row: 800 points, once.
    ASSERT_NE(row(3), nullptr);
    EXPECT_EQ(labelText(in(row(3), "count")), say("panel_yy_activite_yy_daduihuan_5", 1));
    ASSERT_NO_FATAL_FAILURE(exchange(3, "panel_yy_activite_yy_show_word_0"));
    // 900 - 800 = 100 points are left.
    EXPECT_EQ(labelText(p->getChild("total")), say("panel_yy_activite_yy_daduihuan_2", 100)) << "the server's fresh points";
    EXPECT_EQ(labelText(in(row(3), "count")), say("panel_yy_activite_yy_daduihuan_5", 0));
    EXPECT_TRUE(enabled(in(in(row(3), "btn"), "btn_red"))) << "drawn again: the server decides";
    // Now the limit is used up and the 100 points are also too few for 800. The toast shows that
    // the limit is the reason given when both apply.
    ASSERT_NO_FATAL_FAILURE(exchange(3, "panel_yy_activite_yy_show_word_2"));
    // The pieces row costs 300 of the 100 left.
    ASSERT_NO_FATAL_FAILURE(exchange(2, "panel_yy_activite_yy_show_word_1"));
    // Neither refusal cost anything: the balance is still the 100 left by the one exchange that
    // went through.
    EXPECT_EQ(labelText(p->getChild("total")), say("panel_yy_activite_yy_daduihuan_2", 100));
}

TEST_F(SeededDrawsClientTest, TodaysCardTurnsToTheServersNumberAndPaysItsDiamonds) {
    // The scenario's card flip began before its server opened: here it runs with the other draws.
    for (auto& event : scenario()["switches"])
        if (event["index"] == 26) event["start"] = 1765000000;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_denglufanpai"));
    ASSERT_TRUE(playUntil([] { return DenglufanpaiPanel::instance() != nullptr; })) << "the card flip";
    play(5);
    DenglufanpaiPanel* p = DenglufanpaiPanel::instance();
    // Taken before the flip, so the payment can be checked as a difference whatever the player
    // owned.
    const long long cash = PlayerOptData::getCash();
    EXPECT_TRUE(visible(in(p->card(1), "bg_2"))) << "day 1 shows its number";
    EXPECT_TRUE(visible(in(p->card(3), "frame"))) << "today's card waits";
    engine::Node* claim = in(in(p->getChild("bottom"), "btn_jinbi"), "btn");
    EXPECT_FALSE(enabled(claim)) << "no prize before day 8";
    tap(p->card(3));
    // First the turn has to begin. Only then does "no longer busy" in the next wait mean that it
    // has ended.
    ASSERT_TRUE(playUntil([] { return busy(); })) << "the turn";
    ASSERT_TRUE(playUntil([p] { return !busy() && visible(in(p->card(3), "bg_2")); }, 30 * 5)) << "the card turned";
    play(5);
    auto* number = dynamic_cast<engine::BitmapLabel*>(in(p->card(3), "num")->getChildByName("number"));
    ASSERT_NE(number, nullptr);
    // The number comes from the server's draw, so the expected prize is worked out from it and not
    // fixed here: a 7 pays 10 * (7 + 1) = 80 diamonds.
    const int n = std::stoi(number->string());
    EXPECT_EQ(lastToast(), say("panel_denglufanpai_11", 10 * (n + 1))) << "the server pays ten per point plus ten";
    // The balance is waited for, as it need not change in the same step as the toast.
    EXPECT_TRUE(playUntil([cash, n] { return PlayerOptData::getCash() == cash + 10 * (n + 1); }));
    EXPECT_FALSE(visible(in(p->card(3), "frame")));
    // The count before the second tap. The steps played after the tap give an unwanted request
    // time to show up in it.
    const int flips = received("DceLoginPokerAction");
    tap(p->card(3));
    play(10);
    EXPECT_EQ(received("DceLoginPokerAction"), flips) << "turned today: no longer touchable";
}

TEST_F(SeededDrawsClientTest, AFreeShipDrawIsFollowedByAPaidOneFromItsDialog) {
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the ship draw";
    play(5);
    XianshizhanjianPanel* p = XianshizhanjianPanel::instance();
    // Kept until the end of the test: the event screen stays open beneath the dialog, and its
    // free-draw text is read again once the dialog is closed.
    engine::Node* blue = in(p->getChild("left"), "blue");
    // The line is made of three pieces, the words before, the number and the words after, which
    // shows() joins. One free draw is left.
    EXPECT_EQ(shows(in(blue, "today_last")),
              say("panel_xianshizhanjian_left_freeTimes_1") + "1" + say("panel_xianshizhanjian_left_freeTimes_2"));
    const long long cash = PlayerOptData::getCash();
    tap(in(blue, "btn"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() != nullptr; })) << "the dialog";
    play(5);
    XianshizhanjianShipGet* get = XianshizhanjianShipGet::instance();
    EXPECT_EQ(labelText(in(in(get->getChild("ship"), "top_ui"), "ship_name")), lang("Config_shipData_1_30400"));
    EXPECT_NE(shows(in(get->getChild("bottom"), "jifen_comment_1")).find("10"), std::string::npos) << "a free draw scores 10";
    // The free draw left the balance alone. This is also the starting point for the price of the
    // second draw.
    EXPECT_EQ(PlayerOptData::getCash(), cash);
    // The free draw is used: drawing again pays the event's 80.
    tap(in(in(get->getChild("panel_btn"), "btn_more"), "btn_red"));
    // The second draw fills the same dialog again, so instance() cannot tell when it has arrived.
    // The fill count can: 1 after the first draw, 2 after the second. The pointer get stays in use
    // throughout.
    ASSERT_TRUE(playUntil([get] { return get->fills() == 2 && !busy(); })) << "refilled";
    EXPECT_EQ(received("DceLimitShip") - received("DceLimitShipData"), 2);
    EXPECT_TRUE(playUntil([cash] { return PlayerOptData::getCash() == cash - 80; }));
    // 10 for the free draw and 20 for the paid one make 30.
    EXPECT_NE(shows(in(get->getChild("bottom"), "jifen_comment_2")).find("30"), std::string::npos) << "the total of both";
    // The group and the button in it bear the same name, so the lookup goes through the group to
    // the button.
    tap(in(in(get->getChild("panel_btn"), "btn_blue"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() == nullptr; }));
    play(35);
    // Only the countdown's wording is looked for, not the time, which changes while the test
    // plays.
    EXPECT_NE(shows(in(blue, "today_last")).find(say("panel_xianshizhanjian_left_freeTimes_3")), std::string::npos)
        << "the next free draw counts down";
}

// The draws' rankings are the scenario's rows, with the player among them at his own score: the
// hunter's twelve hunts stand fourth; a first ship or captain draw ranks the player below the
// three listed, where the event screen's own rank says he stands.
TEST_F(SeededDrawsClientTest, TheDrawRankingsListTheScenariosRowsWithThePlayerAtHisScore) {
    // Set before logIn. Both tests that open the captain draw raise the level to 55 first.
    player()["level"] = 55;
    ASSERT_NO_FATAL_FAILURE(logIn());
    using Rows = std::vector<std::pair<std::string, int>>;
    // Reduces the entries to name and score, which can be compared with a plain list in one step.
    // The ranks are checked apart from this, by numbered.
    const auto rows = [](const std::vector<TanbaoItemCell::Entry>& list) {
        Rows out;
        for (const auto& e : list) out.emplace_back(e.name, e.score);
        return out;
    };
    // True when the ranks run 1, 2, 3 without a gap in list order, so the entry at index 2 must
    // have rank 3. It is also true for an empty list and says nothing about who is listed, so it
    // stands beside a comparison of the rows.
    const auto numbered = [](const std::vector<TanbaoItemCell::Entry>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].rank != static_cast<int>(i) + 1) return false;
        return true;
    };

    ASSERT_NO_FATAL_FAILURE(openIcon("btn_tanbao"));
    ASSERT_TRUE(playUntil([] { return TanbaoPanel::instance() != nullptr; })) << "the treasure hunt";
    // The player is placed by score and not added at the end: his 12 goes between 80 and 10.
    EXPECT_EQ(rows(TanbaoSystem::getRankData()),
              (Rows{{"Mira Vance", 120}, {"Old Harlan", 96}, {"Juno Reyes", 80}, {"Captain Ardent", 12}, {"Tess Marlow", 10},
                    {"Ivo Brandt", 8}, {"Lena Ortiz", 6}, {"Silas Crane", 4}}));
    EXPECT_TRUE(numbered(TanbaoSystem::getRankData()));
    tap(TanbaoPanel::instance()->getChild("close"));
    // The panel must be gone before the next icon is tapped, because the icons belong to the home
    // screen beneath it.
    ASSERT_TRUE(playUntil([] { return TanbaoPanel::instance() == nullptr; }));

    // The ship draw: not ranked before a draw, fourth with the free draw's 10 after it.
    const Rows ships{{"Mira Vance", 400}, {"Old Harlan", 300}, {"Juno Reyes", 200}};
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the ship draw";
    play(5);
    // The player has not drawn yet, so only the scenario's three rows are listed.
    EXPECT_EQ(rows(XianshizhanjianSystem::getRankData()), ships);
    engine::Node* left = XianshizhanjianPanel::instance()->getChild("left");
    // Before the first draw the rank field holds a text in place of a number.
    EXPECT_EQ(labelText(in(left, "value_1")), say("panel_xianshizhanjian_left_comment_4"));
    tap(in(in(left, "blue"), "btn"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() != nullptr && !busy(); })) << "the dialog";
    play(5);
    EXPECT_NE(shows(in(XianshizhanjianShipGet::instance()->getChild("bottom"), "jifen_comment_3")).find("4"), std::string::npos);
    tap(in(in(XianshizhanjianShipGet::instance()->getChild("panel_btn"), "btn_blue"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianShipGet::instance() == nullptr; }));
    tap(XianshizhanjianPanel::instance()->getChild("close"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_shenjiang"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() != nullptr; })) << "the ship draw again";
    play(5);
    // The player's 10 is below the lowest listed score, 200, so here his row does come last.
    Rows drawn = ships;
    drawn.emplace_back("Captain Ardent", 10);
    EXPECT_EQ(rows(XianshizhanjianSystem::getRankData()), drawn);
    EXPECT_TRUE(numbered(XianshizhanjianSystem::getRankData()));
    // The earlier left belonged to the panel that was closed, so it has to be looked up again in
    // the new one.
    left = XianshizhanjianPanel::instance()->getChild("left");
    EXPECT_EQ(labelText(in(left, "value_1")), "4");
    EXPECT_EQ(labelText(in(left, "value_2")), "10");
    tap(XianshizhanjianPanel::instance()->getChild("close"));
    ASSERT_TRUE(playUntil([] { return XianshizhanjianPanel::instance() == nullptr; }));

    // The captain draw: a paid draw's 20 below the three listed.
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_limitCaptain"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainPanel::instance() != nullptr; })) << "the captain draw";
    play(40);
    EXPECT_EQ(rows(LimitCaptainPanel::getRankData()), (Rows{{"Mira Vance", 300}, {"Old Harlan", 200}, {"Juno Reyes", 100}}));
    // The red button is the paid draw, which scores 20, where the ship draw above used the free
    // one for 10.
    tap(in(in(LimitCaptainPanel::instance()->getChild("left"), "red"), "btn"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainGetPanel::instance() != nullptr && !busy(); })) << "the card";
    // The rank on the event screen is waited for on its own, as it need not be there at the moment
    // the card opens.
    ASSERT_TRUE(playUntil([] {
        return labelText(toolkit::findWidget(LimitCaptainPanel::instance()->getChild("left"), "value_1")) == "4";
    })) << "fourth, as the ranking holds him";
    tap(in(LimitCaptainGetPanel::instance()->getChild("btn_blue"), "btn_blue"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainGetPanel::instance() == nullptr; }));
    tap(LimitCaptainPanel::instance()->getChild("close"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainPanel::instance() == nullptr; }));
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_limitCaptain"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainPanel::instance() != nullptr; })) << "the captain draw again";
    play(40);
    EXPECT_EQ(rows(LimitCaptainPanel::getRankData()),
              (Rows{{"Mira Vance", 300}, {"Old Harlan", 200}, {"Juno Reyes", 100}, {"Captain Ardent", 20}}));
    EXPECT_TRUE(numbered(LimitCaptainPanel::getRankData()));
}

TEST_F(SeededDrawsClientTest, ACaptainDrawShowsTheCaptainTheServerPicked) {
    player()["level"] = 55;
    ASSERT_NO_FATAL_FAILURE(logIn());
    ASSERT_NO_FATAL_FAILURE(openIcon("btn_limitCaptain"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainPanel::instance() != nullptr; })) << "the captain draw";
    play(40);
    LimitCaptainPanel* p = LimitCaptainPanel::instance();
    engine::Node* left = p->getChild("left");
    EXPECT_TRUE(visible(in(left, "red")));
    EXPECT_FALSE(visible(p->getChild("limitWord")));
    EXPECT_EQ(shows(in(in(left, "blue"), "today_last")),
              say("panel_xianshizhanjian_left_freeTimes_1") + "1" + say("panel_xianshizhanjian_left_freeTimes_2"));
    // The paid draw is taken although a free one is left, so the score checked below is the paid
    // 20.
    tap(in(in(left, "red"), "btn"));
    ASSERT_TRUE(playUntil([] { return LimitCaptainGetPanel::instance() != nullptr; })) << "the card";
    play(5);
    LimitCaptainGetPanel* card = LimitCaptainGetPanel::instance();
    // A fixed id can be expected because the server draws from a seeded pool. Another seed,
    // another pool or a further draw before this one can change it.
    EXPECT_EQ(card->captainId(), 5013);
    EXPECT_TRUE(visible(card->getChild("txt_own"))) << "the scenario's player has this captain";
    EXPECT_NE(shows(card->getChild("score")).find("20"), std::string::npos) << "a paid draw scores 20";
    // The event screen is still open beneath the card, so p can be read while the card shows.
    EXPECT_TRUE(playUntil([p] { return labelText(toolkit::findWidget(p->getChild("left"), "value_2")) == "20"; }))
        << "the event screen takes the server's total";
}

}  // namespace
