// The limited-time ship and captain draws: their ways in (the ship's screen opens on its ranking,
// the captain's on its data), the free-draw label on the test clock, the draws and their result
// dialogs, draw-again, the refusals, the captain draw's level gate and the rank rewards.

#include "draws_env.h"

#include "channels/VipPayPanel.h"
#include "luckydraws/LimitCaptainDetailPanel.h"
#include "luckydraws/LimitCaptainGetPanel.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/XianshizhanjianDescPanel.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "luckydraws/XianshizhanjianShipGet.h"
#include "luckydraws/XianshizhanjianSystem.h"

namespace {

using namespace drawstest;

// Plays the server by hand: each send helper builds one reply and delivers it through serverSends,
// so a test decides the order in which replies reach the client. The left-side finders dereference
// the panel's instance without a check, so they may be called only while that screen is open.
class LimitDrawsTest : public DrawsEnv {
protected:
    // lastFree is in seconds on the test clock; 0 stands for a player who has never drawn free.
    // The tests call Refresh after this when they want an already open screen to show the new
    // numbers.
    void sendShipData(int rank, int total, int free, long long lastFree) {
        DseLimitShipData m;
        m.set_rank(rank);
        m.set_totalscore(total);
        m.set_freetimes(free);
        m.set_lastfreetime(static_cast<int>(lastFree));
        serverSends(m);
    }
    // Checks the deferred opening on the way: one tap sends two requests, the data reply alone
    // must leave the screen closed, and the type 6 ranking then opens it. A fatal assertion here
    // only returns from the helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void openShip(int rank, int total, int free, long long lastFree) {
        ASSERT_NO_FATAL_FAILURE(tapIcon("btn_shenjiang"));
        const auto frames = sentFrames();
        EXPECT_EQ(testsupport::GamePeer::names(frames), (std::vector<std::string>{"DceLimitShipData", "DceRankList"}));
        EXPECT_EQ(parsed<DceRankList>(frames, "DceRankList").type(), 6);
        sendShipData(rank, total, free, lastFree);
        EXPECT_EQ(XianshizhanjianPanel::instance(), nullptr);
        sendRanks(6, {{"Mira", 1, 400}, {"Harlan", 2, 300}, {"Juno", 3, 200}});
        ASSERT_NE(XianshizhanjianPanel::instance(), nullptr);
    }
    // Only res 0 carries a prize and a score; any other code goes out with empty lists, as a
    // refusal. Mode 1 is the free draw and mode 2 the paid one.
    void shipDraw(int res, int mode, int score = 20) {
        DseLimitShip m;
        m.set_res(res);
        m.set_mode(mode);
        if (res == 0) {
            m.add_paperlist(TEMPEST_PAPER);
            m.add_paperpiecelist(TEMPEST_PIECE);
            m.set_score(score);
        }
        serverSends(m);
    }
    static engine::Node* shipLeft(std::string_view group, std::string_view name) {
        return find(find(XianshizhanjianPanel::instance()->getChild("left"), group), name);
    }
    // Without a name the group node itself is returned, which lets a test check that a whole
    // button group is hidden.
    static engine::Node* captainLeft(std::string_view group, std::string_view name = "") {
        engine::Node* g = find(LimitCaptainPanel::instance()->getChild("left"), group);
        return name.empty() ? g : find(g, name);
    }
    void sendCaptainData(int res, int rank = 0, int total = 0, long long lastFree = 0) {
        DseLimitCaptainData m;
        m.set_res(res);
        m.set_rank(rank);
        m.set_totalscore(total);
        m.set_lastfreetime(static_cast<int>(lastFree));
        serverSends(m);
    }
    // The owned flag goes in a list parallel to the captain list, one entry for each captain, and
    // decides whether the card shows its txt_own mark. The answer is always marked as a paid draw.
    void captainDraw(int res, bool owned = true) {
        DseLimitCaptain m;
        m.set_res(res);
        m.set_mode(2);
        if (res == 0) {
            m.add_captainlist(GRANT);
            m.add_ishave(owned);
            m.add_captainpiecelist(GRANT_PIECE);
            m.set_score(20);
        }
        serverSends(m);
    }
};

TEST_F(LimitDrawsTest, TheShipDrawsFreeLabelCountsFromTheLastFreeDraw) {
    // With lastFree 0 far more than 72000 seconds have passed, so the timer grants one draw
    // although freetimes is 0.
    ASSERT_NO_FATAL_FAILURE(openShip(0, 0, 0, 0));
    // Never drew free: one free draw; rank 0 reads as not ranked.
    EXPECT_EQ(shows(shipLeft("blue", "today_last")),
              lang("panel_xianshizhanjian_left_freeTimes_1") + "1" + lang("panel_xianshizhanjian_left_freeTimes_2"));
    EXPECT_EQ(text(find(XianshizhanjianPanel::instance()->getChild("left"), "value_1")), lang("panel_xianshizhanjian_left_comment_4"));
    EXPECT_EQ(text(shipLeft("red", "price")), "80");
    // Two extra free draws while the timer runs: 2 and no countdown; one second before it is due
    // the countdown; then three.
    sendShipData(5, 40, 2, now() - 100);
    // The last free draw is only 100 seconds old, so the timer adds nothing and the label shows
    // the 2 from freetimes alone.
    XianshizhanjianPanel::Refresh();
    EXPECT_EQ(shows(shipLeft("blue", "today_last")),
              lang("panel_xianshizhanjian_left_freeTimes_1") + "2" + lang("panel_xianshizhanjian_left_freeTimes_2"));
    EXPECT_EQ(text(find(XianshizhanjianPanel::instance()->getChild("left"), "value_1")), "5");
    // 71999 seconds have passed of 72000, which leaves one second on the countdown.
    sendShipData(5, 40, 0, now() - 72000 + 1);
    XianshizhanjianPanel::Refresh();
    EXPECT_EQ(shows(shipLeft("blue", "today_last")), "00:00:01" + lang("panel_xianshizhanjian_left_freeTimes_3"));
    // No Refresh follows, so the label has to change by itself when the second passes.
    tickSeconds(1);
    EXPECT_EQ(shows(shipLeft("blue", "today_last")),
              lang("panel_xianshizhanjian_left_freeTimes_1") + "1" + lang("panel_xianshizhanjian_left_freeTimes_2"))
        << "exactly 72000 seconds counts";
    // One second after a free draw 71999 seconds remain: 19 hours (68400), 59 minutes (3540) and
    // 59 seconds.
    sendShipData(5, 40, 0, now() - 1);
    XianshizhanjianPanel::Refresh();
    EXPECT_EQ(shows(shipLeft("blue", "today_last")), "19:59:59" + lang("panel_xianshizhanjian_left_freeTimes_3"));
    // A ranking that arrives with the flag clear opens nothing.
    tap(XianshizhanjianPanel::instance()->getChild("close"));
    // The close needs to have run before the ranking arrives, otherwise the final null check would
    // see the old screen.
    frames(2);
    sendRanks(6, {});
    EXPECT_EQ(XianshizhanjianPanel::instance(), nullptr);
}

TEST_F(LimitDrawsTest, AShipDrawOpensItsDialogAndDrawAgainChoosesTheKind) {
    ASSERT_NO_FATAL_FAILURE(openShip(0, 0, 0, 0));
    tap(shipLeft("blue", "btn"));
    EXPECT_EQ(lastSent<DceLimitShip>("DceLimitShip").mode(), 1);
    EXPECT_TRUE(overlayUp());
    // The fresh data comes before the draw's answer, so the dialog is filled from it: rank 0 picks
    // the unranked text, and a last free draw of now means no free draw is due for draw-again.
    sendShipData(0, 10, 0, now());
    shipDraw(0, 1, 10);
    EXPECT_FALSE(overlayUp());
    XianshizhanjianShipGet* get = XianshizhanjianShipGet::instance();
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(text(find(find(get->getChild("ship"), "top_ui"), "ship_name")), lang("Config_shipData_1_30400"));
    EXPECT_NE(shows(get->getChild("pieces")).find(lang("Config_paperPieceData_1_103")), std::string::npos);
    EXPECT_EQ(shows(find(get->getChild("bottom"), "jifen_comment_3")), lang("panel_xianshizhanjian_shipget_comment_9"));
    // The free draw is used up: draw again pays.
    tap(find(find(get->getChild("panel_btn"), "btn_more"), "btn_red"));
    EXPECT_EQ(lastSent<DceLimitShip>("DceLimitShip").mode(), 2);
    sendShipData(4, 30, 0, now());
    shipDraw(0, 2);
    // The pointer must be the same one and the fill count must rise to 2; together they show that
    // the second answer reused the open dialog.
    EXPECT_EQ(XianshizhanjianShipGet::instance(), get) << "refilled in place";
    EXPECT_EQ(get->fills(), 2);
    EXPECT_NE(shows(find(get->getChild("bottom"), "jifen_comment_3")).find("4"), std::string::npos);
    // After a paid draw it pays again, even with a free draw due.
    sendShipData(4, 30, 1, now());
    // freetimes is 1 here, so a choice made from the free count would send mode 1; the kind of the
    // previous draw decides instead.
    tap(find(find(get->getChild("panel_btn"), "btn_more"), "btn_red"));
    EXPECT_EQ(lastSent<DceLimitShip>("DceLimitShip").mode(), 2);
    // No diamonds: the dialog goes and the recharge screen opens.
    shipDraw(4, 2);
    EXPECT_EQ(lastToast(), lang("panel_xianshizhanjian_wind_3"));
    EXPECT_EQ(XianshizhanjianShipGet::instance(), nullptr);
    EXPECT_NE(VipPayPanel::instance(), nullptr);
    // The remaining refusals only need their toasts checked. Code 4 is left out because it also
    // opens the recharge screen, and codes 3 and 5 share one text.
    for (const auto& [res, key] : std::vector<std::pair<int, const char*>>{
             {1, "panel_tanbao_wind_word_2"}, {2, "panel_xianshizhanjian_wind_2"}, {3, "panel_tanbao_wind_word_8"}, {5, "panel_tanbao_wind_word_8"}}) {
        shipDraw(res, 1);
        EXPECT_EQ(lastToast(), lang(key)) << res;
    }
}

TEST_F(LimitDrawsTest, TheShipDrawsRankRewardsLabelTheirBrackets) {
    ASSERT_NO_FATAL_FAILURE(openShip(0, 0, 0, 0));
    engine::Node* desc = find(XianshizhanjianPanel::instance()->getChild("btn_desc"), "btn_yello");
    ASSERT_NE(desc, nullptr);
    tap(desc);
    frames(2);
    XianshizhanjianDescPanel* d = XianshizhanjianDescPanel::instance();
    ASSERT_NE(d, nullptr);
    // Items count from 1. A bracket ends one below the next row's first rank: row 3 is followed by
    // 6 and reads 3~5, row 6 is followed by 11 and reads 6~10. The last row has no successor, so
    // it shows txt_other in place of a rank.
    EXPECT_EQ(d->rows(), 5) << "rows 1, 2, 3, 6 and 11";
    EXPECT_EQ(text(find(d->list()->getItemAt(3)->view().get(), "txt_mingci_2")), "3~5");
    EXPECT_EQ(text(find(d->list()->getItemAt(4)->view().get(), "txt_mingci_2")), "6~10");
    EXPECT_TRUE(shown(find(d->list()->getItemAt(5)->view().get(), "txt_other")));
    EXPECT_FALSE(shown(find(d->list()->getItemAt(5)->view().get(), "txt_mingci_1")));
    // The first gift lists four of its five rewards.
    const std::string line = shows(find(d->list()->getItemAt(1)->view().get(), "jiangli"));
    // Each listed reward contributes one '*' to the joined text, so counting stars counts rewards.
    EXPECT_EQ(std::count(line.begin(), line.end(), '*'), 4);
}

TEST_F(LimitDrawsTest, TheCaptainDrawOpensOnItsDataAndGatesOnLevelFifty) {
    // One level below the gate, the nearest value that must still be refused.
    givenPlayer(49);
    ASSERT_NO_FATAL_FAILURE(tapIcon("btn_limitCaptain"));
    const auto frames = sentFrames();
    // The captain draw asks for its ranking first and its data second, the reverse of the ship
    // draw.
    EXPECT_EQ(testsupport::GamePeer::names(frames), (std::vector<std::string>{"DceRankList", "DceLimitCaptainData"}));
    EXPECT_EQ(parsed<DceRankList>(frames, "DceRankList").type(), 9);
    EXPECT_EQ(recorded().overlayShows, 1) << "the data request shows the overlay";
    sendRanks(9, {{"Mira", 1, 300}});
    EXPECT_EQ(LimitCaptainPanel::instance(), nullptr) << "the data opens the screen";
    // A refused data reply toasts and leaves the flag armed.
    sendCaptainData(2);
    EXPECT_EQ(lastToast(), lang("panel_zhaocaimao_txt_wind_3"));
    EXPECT_EQ(LimitCaptainPanel::instance(), nullptr);
    // No second tap comes before this reply, so the screen can open only if the refusal left the
    // flag set.
    sendCaptainData(0);
    LimitCaptainPanel* p = LimitCaptainPanel::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(shown(captainLeft("blue")));
    EXPECT_FALSE(shown(captainLeft("red")));
    EXPECT_TRUE(shown(p->getChild("limitWord")));
    EXPECT_EQ(text(p->getChild("comment_2")), lang("Config_captainActivityData_5_1"));
    // The buttons are hidden at this level, so the request is called directly to show that the
    // sender checks the level too.
    SocketSender::buyLimitCaptain(2);
    EXPECT_EQ(lastToast(), lang("panel_limit_captain_txt_6", 50));
    // sentFrames already took the two opening requests, so an empty list means the refused
    // purchase sent nothing.
    EXPECT_TRUE(sentNames().empty());
    // A data reply with the flag clear refreshes the open screen.
    sendCaptainData(0, 3, 90);
    EXPECT_EQ(LimitCaptainPanel::instance(), p);
    EXPECT_EQ(text(captainLeft("value_1")), "3");
    EXPECT_EQ(text(captainLeft("value_2")), "90");
}

TEST_F(LimitDrawsTest, ACaptainDrawShowsItsCardAndRefusalsToast) {
    LimitCaptainPanel::openFromHome();
    // Discards the requests sent by the opening, leaving only the draws to be examined.
    sentNames();
    sendCaptainData(0, 0, 0, 0);
    LimitCaptainPanel* p = LimitCaptainPanel::instance();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(shown(captainLeft("blue")));
    EXPECT_FALSE(shown(p->getChild("limitWord")));
    EXPECT_EQ(shows(captainLeft("blue", "today_last")), "") << "built at the first tick";
    // The free-draw label is written by the panel's one-second tick, not when the screen is built,
    // so it stays empty until time moves.
    tickSeconds(1);
    EXPECT_EQ(shows(captainLeft("blue", "today_last")),
              lang("panel_xianshizhanjian_left_freeTimes_1") + "1" + lang("panel_xianshizhanjian_left_freeTimes_2"));
    // The blue button draws free, the red one pays.
    tap(captainLeft("blue", "btn"));
    EXPECT_EQ(lastSent<DceLimitCaptain>("DceLimitCaptain").mode(), 1);
    tap(captainLeft("red", "btn"));
    EXPECT_EQ(lastSent<DceLimitCaptain>("DceLimitCaptain").mode(), 2);
    captainDraw(0, false);
    LimitCaptainGetPanel* card = LimitCaptainGetPanel::instance();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(shown(card->getChild("txt_own")));
    // This differs from the ship dialog, which replaces rank 0 with a text.
    EXPECT_NE(shows(card->getChild("rank")).find("0"), std::string::npos) << "rank 0 is shown as a number";
    tap(find(card->getChild("btn_red"), "btn_red"));
    EXPECT_EQ(lastSent<DceLimitCaptain>("DceLimitCaptain").mode(), 2) << "draw again pays";
    // The second answer changes the owned flag, so the mark appearing on the same card proves that
    // a refill updates it and does not merely keep the first state.
    captainDraw(0, true);
    EXPECT_EQ(LimitCaptainGetPanel::instance(), card);
    EXPECT_EQ(card->fills(), 2);
    EXPECT_TRUE(shown(card->getChild("txt_own")));
    captainDraw(3);
    EXPECT_EQ(lastToast(), lang("panel_laohuji_wind_2"));
    const std::string before = lastToast();
    captainDraw(6);
    EXPECT_EQ(lastToast(), before) << "code 6 shows nothing new";

    // The card is left by its blue button, and two frames pass, before the screen beneath it is
    // tapped.
    tap(find(card->getChild("btn_blue"), "btn_blue"));
    frames(2);
    tap(find(p->getChild("btn_desc"), "btn_yello"));
    frames(2);
    ASSERT_NE(LimitCaptainDetailPanel::instance(), nullptr);
    EXPECT_EQ(LimitCaptainDetailPanel::instance()->rows(), 5);
}

}  // namespace
