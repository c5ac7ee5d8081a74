// The treasure hunt: its way in from the HUD (counters, then the ranking that opens the screen),
// the hunt column, the hunts and their refusals, the chest animation and the two result screens,
// and the detail screen with its pool and rank rewards.

#include "draws_env.h"

#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoPanel.h"
#include "luckydraws/TanbaoSystem.h"
#include "luckydraws/TanbaoXiangqingPanel.h"
#include "frame/Constants.h"

namespace {

using namespace drawstest;
namespace C = Constants;

class TanbaoTest : public DrawsEnv {
protected:
    // The HUD's icon, the counters and a ranking as the server answers them.
    void openHunt(int freeUsed = 1, int total = 12) {
        ASSERT_NO_FATAL_FAILURE(tapIcon("btn_tanbao"));
        const auto frames = sentFrames();
        EXPECT_EQ(testsupport::GamePeer::names(frames), (std::vector<std::string>{"DceGhostShipData", "DceRankList"}));
        const auto rank = parsed<DceRankList>(frames, "DceRankList");
        EXPECT_EQ(rank.type(), 5);
        EXPECT_EQ(rank.camp(), 0);
        EXPECT_FALSE(overlayUp()) << "the way in shows no overlay";
        DseGhostShipData data;
        data.set_costfreetimes(freeUsed);
        data.set_totalcount(total);
        serverSends(data);
        EXPECT_EQ(TanbaoPanel::instance(), nullptr) << "the ranking opens the screen";
        sendRanks(5, {{"Mira", 1, 120}, {"Harlan", 2, 96}, {"Juno", 3, 80}, {"Ardent", 4, 12}, {"Tess", 8, 2}});
        ASSERT_NE(TanbaoPanel::instance(), nullptr);
    }
    engine::Node* left(std::string_view group, std::string_view name) {
        return find(find(TanbaoPanel::instance()->getChild("left"), group), name);
    }
    void sendHunt(int res, int reqid, const std::vector<std::tuple<int, int, int>>& drops) {
        DseGhostShip m;
        m.set_res(res);
        m.set_reqid(reqid);
        for (const auto& [t, i, c] : drops) addDrop(m.mutable_droplist(), t, i, c);
        serverSends(m);
    }
};

TEST_F(TanbaoTest, TheIconAsksCountersAndRankingAndTheRankingOpensTheHuntColumn) {
    ASSERT_NO_FATAL_FAILURE(openHunt());
    TanbaoPanel* p = TanbaoPanel::instance();
    // Field 1 gives 3 free hunts; 1 is used: 2 left, and no price on the one-hunt button.
    EXPECT_EQ(shows(left("blue", "today_last")), lang("panel_tanbao_left_freeTimes") + "2" + lang("panel_tanbao_left_freeTimes_2"));
    EXPECT_FALSE(shown(left("blue", "price")));
    EXPECT_FALSE(shown(left("blue", "gem")));
    EXPECT_EQ(text(left("red", "price")), "180");
    EXPECT_EQ(text(find(p->getChild("left"), "tanbaocount")), "12");
    EXPECT_EQ(text(find(p->getChild("left"), "txt_gem_2")), "1000");
    EXPECT_EQ(text(p->getChild("comment_2")), lang("Config_shipActivityData_5_2")) << "the featured ship's event name";

    // Ranks 1 to 3 wear badges; the others their place as text.
    List* ranks = p->rankList();
    ASSERT_NE(ranks, nullptr);
    for (int i = 1; i <= 5; ++i) {
        ListItem* row = ranks->getItemAt(i);
        ASSERT_NE(row, nullptr) << i;
        engine::Node* place = find(row->view().get(), "txt_position");
        EXPECT_EQ(shown(place), i > 3) << i;
        EXPECT_EQ(find(row->view().get(), "img")->children().empty(), i > 3) << i;
    }
    EXPECT_EQ(text(find(ranks->getItemAt(5)->view().get(), "txt_position")), lang("panel_tanbao_right_rank", 8));
    EXPECT_EQ(text(find(ranks->getItemAt(1)->view().get(), "count")), lang("panel_tanbao_right_count", 120));

    // A later ranking only replaces the stored list: one screen, and it shows at the next redraw.
    sendRanks(5, {{"Solo", 1, 5}});
    EXPECT_EQ(TanbaoSystem::getRankData().size(), 1u);
    EXPECT_EQ(TanbaoPanel::instance(), p);
    EXPECT_NE(ranks->getItemAt(2), nullptr);

    // With every free hunt used the price shows.
    DseGhostShipData used;
    used.set_costfreetimes(3);
    serverSends(used);
    TanbaoPanel::Refresh();
    EXPECT_FALSE(shown(left("blue", "today_last")));
    EXPECT_EQ(text(left("blue", "price")), "20");
    EXPECT_EQ(p->rankList()->getItemAt(2), nullptr) << "the redraw reads the new ranking";

    // Closing clears the flag: a ranking afterwards opens nothing.
    tap(p->getChild("close"));
    frames(2);
    EXPECT_EQ(TanbaoPanel::instance(), nullptr);
    sendRanks(5, {});
    EXPECT_EQ(TanbaoPanel::instance(), nullptr);
}

TEST_F(TanbaoTest, AHuntPlaysTheChestThenShowsItsRewardsAndRefusalsToast) {
    ASSERT_NO_FATAL_FAILURE(openHunt());
    tap(left("blue", "btn"));
    EXPECT_EQ(lastSent<DceGhostShip>("DceGhostShip").id(), 1);
    EXPECT_TRUE(overlayUp());

    // One hunt: the single result lists the kinds it describes; a medal is left out.
    sendHunt(0, 1, {{C::DROP_TYPE_GOLD, 0, 1000}, {C::DROP_TYPE_XUNZHANG, 10101, 1}});
    EXPECT_TRUE(overlayUp()) << "the chest opens under the overlay";
    EXPECT_EQ(TanbaoOpenOnePanel::instance(), nullptr);
    seconds(2.2);
    EXPECT_FALSE(overlayUp());
    TanbaoOpenOnePanel* one = TanbaoOpenOnePanel::instance();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->rows(), 1);
    engine::Node* row = find(one->getChild("huadong"), "row_1");
    EXPECT_EQ(text(find(row, "txt_name")), lang("panel_bagchestopen_txt_coin"));
    EXPECT_EQ(text(find(row, "txt_count")), "1000");
    EXPECT_EQ(text(find(row, "txt_desc")), lang("panel_bag_open_txt_desc_1"));
    EXPECT_EQ(TanbaoPanel::instance()->isOpen(), true) << "the main screen stays under it";

    // Once more: closes, then one hunt.
    tap(find(one->getChild("btn_one"), "btn_blue"));
    frames(2);
    EXPECT_EQ(TanbaoOpenOnePanel::instance(), nullptr);
    EXPECT_EQ(lastSent<DceGhostShip>("DceGhostShip").id(), 1);

    // Any reqid but 1 is a ten hunt: seven rewards make two rows of five, the last three hidden.
    sendHunt(0, 0, {{C::DROP_TYPE_GOLD, 0, 1000}, {C::DROP_TYPE_PAPERPIECE, TEMPEST_PIECE, 1}, {C::DROP_TYPE_PAPERPIECE, TEMPEST_PIECE, 3},
                    {C::DROP_TYPE_ITEM, 1002, 2}, {C::DROP_TYPE_CASH, 0, 50}, {C::DROP_TYPE_PAPER, TEMPEST_PAPER, 1}, {C::DROP_TYPE_ITEM, 1003, 1}});
    seconds(2.2);
    TanbaoOpenTenPanel* ten = TanbaoOpenTenPanel::instance();
    ASSERT_NE(ten, nullptr);
    EXPECT_EQ(ten->rows(), 2);
    engine::Node* first = find(ten->getChild("huadong"), "row_1");
    engine::Node* second = find(ten->getChild("huadong"), "row_2");
    EXPECT_EQ(text(find(find(first, "item_1"), "item_name")), "1000" + lang("panel_reward_txt_comment_1"));
    EXPECT_FALSE(shown(find(find(first, "item_1"), "item_count"))) << "an amount carries its count in the name";
    EXPECT_TRUE(shown(find(find(first, "item_3"), "item_count")));
    EXPECT_EQ(text(find(find(find(first, "item_3"), "item_count"), "txt_num")), "3");
    EXPECT_TRUE(shown(find(second, "item_2")));
    for (const char* hidden : {"item_3", "item_4", "item_5"}) EXPECT_FALSE(shown(find(second, hidden))) << hidden;
    tap(find(ten->getChild("btn_buy"), "btn_red"));
    frames(2);

    // Refusals: their toasts, nothing opened.
    for (const auto& [res, key] : std::vector<std::pair<int, const char*>>{
             {1, "panel_tanbao_wind_word_1"}, {3, "panel_tanbao_wind_word_2"}, {2, "panel_tanbao_wind_word_8"}, {4, "panel_tanbao_wind_word_8"}}) {
        SCOPED_TRACE(res);
        sendHunt(res, 2, {});
        EXPECT_EQ(lastToast(), lang(key));
        seconds(2.2);
        EXPECT_EQ(TanbaoOpenTenPanel::instance(), nullptr);
    }
}

TEST_F(TanbaoTest, TheDetailScreenShowsThePoolSixToARowAndTheRankRewards) {
    ASSERT_NO_FATAL_FAILURE(openHunt());
    tap(find(TanbaoPanel::instance()->getChild("btn_desc"), "btn_yello"));
    frames(2);
    TanbaoXiangqingPanel* d = TanbaoXiangqingPanel::instance();
    ASSERT_NE(d, nullptr);
    // Pool 20101 holds 13 rewards: rows of 6, 6 and 1.
    ASSERT_EQ(d->poolRows().size(), 3u);
    EXPECT_EQ(d->poolRows()[2].size(), 1u);
    ListItem* last = d->poolList()->getItemAt(3);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(shown(find(last->view().get(), "item_1")));
    EXPECT_FALSE(shown(find(last->view().get(), "item_2")));
    EXPECT_FALSE(shown(d->getChild("huadong_2")));

    // The rank rewards of the featured ship's rows 20, 21, 22, 23 and 25.
    // The selected tab is the disabled one, in the screen's own picture.
    auto* poolTab = dynamic_cast<engine::Button*>(find(d->getChild("btn_1"), "btn"));
    ASSERT_NE(poolTab, nullptr);
    EXPECT_FALSE(poolTab->isEnabled());
    EXPECT_EQ(poolTab->spriteFrame()->name, "Treasure-2-labels-in-the-background_03.png");
    tap(find(d->getChild("btn_2"), "btn"));
    EXPECT_EQ(d->tab(), 2);
    EXPECT_TRUE(poolTab->isEnabled());
    EXPECT_NE(poolTab->spriteFrame()->name, "Treasure-2-labels-in-the-background_03.png");
    EXPECT_TRUE(shown(d->getChild("txt_jiangli")));
    EXPECT_EQ(d->rankRows(), 5);
    ListItem* fourth = d->rankList()->getItemAt(4);
    ListItem* fifth = d->rankList()->getItemAt(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(text(find(fourth->view().get(), "txt_mingci_2")), "4~5");
    EXPECT_EQ(text(find(fifth->view().get(), "txt_mingci_2")), "6~10");
    EXPECT_FALSE(shown(find(d->rankList()->getItemAt(1)->view().get(), "txt_mingci_2"))) << "a badge";
    // The first gift has five rows: three are shown, the third followed by the separator.
    const std::string line = shows(find(d->rankList()->getItemAt(1)->view().get(), "jiangli"));
    EXPECT_EQ(std::count(line.begin(), line.end(), '*'), 3);
    EXPECT_NE(line.rfind("、"), std::string::npos);
    tap(d->getChild("close"));
    frames(2);
    EXPECT_EQ(TanbaoXiangqingPanel::instance(), nullptr);
    EXPECT_EQ(topLayout(), TanbaoPanel::LAYOUT);
}

}  // namespace
