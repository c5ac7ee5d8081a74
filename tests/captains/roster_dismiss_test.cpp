// The hall's list tabs: the roster (captains on duty first, promotion marks and piece progress),
// the composition list and its stamps, and the dismissal tab with its selection, the refund
// preview of the confirmation and the result codes.

#include "captains_env.h"

#include "captains/JianZhangRetiredPanel.h"
#include "engine/Widgets.h"
#include "frame/Toasts.h"

namespace {

using namespace captainstest;

class ListsTest : public CaptainsEnv {
protected:
    void openTab(const char* button) { tap(hall()->layout(), button, "btn"); }
    static std::vector<int> listed() {
        std::vector<int> out;
        for (const auto& e : hall()->entries()) out.push_back(e.isbottom ? 0 : e.row->id);
        return out;
    }
    static engine::Node* jiegu(const char* name) { return hallNode("panel_jiegu", name); }
};

TEST_F(ListsTest, TheRosterPutsCaptainsOnDutyFirstAndShowsTheirProgress) {
    openHall();
    openTab("btn_jianzhang");
    // Without captains only the end entry, which leads back to recruiting.
    EXPECT_EQ(listed(), (std::vector<int>{0}));
    EXPECT_TRUE(shown(find(cell(1), "No_jianzhang")));
    tap(find(cell(1), "bg"));
    EXPECT_EQ(hall()->tab(), JianzhangPanel::RECRUIT);

    sendCaptains({{GRANT, 10, 1}, {LENZ, 5, 2}, {PENN, 3, 4}});
    sendPieces({{pieceOf(LENZ), 20}});
    sendFleetWith({{"501", 0}, {"503", PENN}});
    openTab("btn_jianzhang");
    EXPECT_EQ(listed(), (std::vector<int>{PENN, GRANT, LENZ, 0}));
    // Penn serves on the destroyer: the mark and the ship; at rank 4 no progress and no mark.
    EXPECT_TRUE(shown(find(cell(1), "shangzhen")));
    EXPECT_EQ(shownText(find(cell(1), "equip")), lang("panel_jianzhang_equip") + ShipDataLib::getShipDataById(shipstest::KESTREL)->name);
    EXPECT_FALSE(shown(find(cell(1), "suipian")));
    // Grant at rank 1 with no piece shows no progress; Lenz at rank 2 holds exactly his cost.
    EXPECT_FALSE(shown(find(cell(2), "suipian")));
    EXPECT_FALSE(shown(find(cell(2), "shangzhen")));
    EXPECT_EQ(text(find(cell(3), "suipian")), "20/20");
    EXPECT_TRUE(shown(find(cell(3), "flag")));
}

TEST_F(ListsTest, CompositionListsCaptainsNotOwnedComposableFirstAndComposes) {
    const CaptainRow& vehl = *CaptainDataLib::getDataBtId(VEHL);
    const CaptainRow& mori = *CaptainDataLib::getDataBtId(MORI);
    openHall({{GRANT, 1, 1}}, {{pieceOf(GRANT), 500}, {pieceOf(VEHL), 3}, {pieceOf(MORI), mori.pieceNum}, {pieceOf(COLE), 0}});
    openTab("btn_hecheng");
    // Mori can be composed: first despite lower quality; an owned captain's pieces are not listed.
    EXPECT_EQ(listed(), (std::vector<int>{MORI, VEHL, COLE, 0}));
    EXPECT_TRUE(shown(find(cell(1), "kehecheng")));
    EXPECT_FALSE(shown(find(cell(2), "kehecheng")));
    EXPECT_EQ(shownText(find(cell(2), "jindu")), "3/" + std::to_string(vehl.pieceNum));
    auto* all = toolkit::findWidget<engine::Button>(hallNode("panel_hecheng", "btn_red"), "btn_red");
    EXPECT_TRUE(all->isEnabled());
    tap(find(cell(1), "kehecheng"));
    auto one = lastSent<DceComposeCaptain>("DceComposeCaptain");
    EXPECT_EQ(one.id(), pieceOf(MORI));
    EXPECT_FALSE(one.all());
    reply<DseComposeCaptain>(0);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_hecheng_wind_1"));
    tap(all);
    auto every = lastSent<DceComposeCaptain>("DceComposeCaptain");
    EXPECT_EQ(every.id(), 1);
    EXPECT_TRUE(every.all());
    reply<DseComposeCaptain>(7);  // no toast, still a refresh

    // Once Mori is owned nothing is composable: the button stays enabled and tells so.
    // New pieces show at the next rebuild: the captain list's.
    sendPieces({{pieceOf(VEHL), 3}});
    sendCaptains({{GRANT, 1, 1}, {MORI, 1, 1}});
    EXPECT_EQ(listed(), (std::vector<int>{VEHL, 0}));
    GlobalSystem::loadToasts();
    tap(all);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_hecheng_wind_6"));
    EXPECT_TRUE(sentNames().empty());
}

TEST_F(ListsTest, DismissalSelectsByQualityAndPreviewsTheRefund) {
    openHall({{MOREAU, 10, 1}, {4013, 1, 1}, {LENZ, 2, 1}, {MORI, 1, 1}, {GRANT, 1, 1}});
    sendFleetWith({{"501", GRANT}, {"503", 0}});
    openTab("btn_jiegu");
    // The captain on duty cannot be dismissed: it is not listed.
    EXPECT_EQ(listed(), (std::vector<int>{MOREAU, 4013, LENZ, MORI, 0}));
    EXPECT_TRUE(shown(jiegu("btn_1")));
    EXPECT_FALSE(shown(jiegu("btn_2")));
    tap(find(jiegu("btn_1"), "btn_red"));
    ASSERT_TRUE(hall()->selectionMode());
    EXPECT_FALSE(shown(jiegu("btn_1")));
    EXPECT_TRUE(shown(jiegu("ckb_1")));
    // Empty selection: told, nothing opens.
    tap(find(jiegu("btn_2"), "btn_red"));
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_jiegu_wind_7"));
    EXPECT_EQ(JianZhangRetiredPanel::instance(), nullptr);
    // Tick Moreau by hand, then the quality-4 box: he stays in once, 4013 joins.
    tap(find(find(cell(1), "ckb"), "ckb"));
    tap(find(jiegu("ckb_1"), "btn"));
    EXPECT_EQ(hall()->selection(), (std::vector<int>{MOREAU, 4013}));
    // The quality-3 box ticks and unticks both quality-3 captains, also one ticked by hand.
    tap(find(jiegu("ckb_2"), "btn"));
    tap(find(jiegu("ckb_2"), "btn"));
    EXPECT_EQ(hall()->selection(), (std::vector<int>{MOREAU, 4013}));
    tap(find(jiegu("btn_2"), "btn_red"));
    ASSERT_NE(JianZhangRetiredPanel::instance(), nullptr);
    const auto r = CaptainRules::refund({JianZhangOptData::getDataById(MOREAU), JianZhangOptData::getDataById(4013)}, 1);
    engine::Node* middle = find(top(), "middle");
    EXPECT_EQ(text(find(find(middle, "item_1"), "count")), std::to_string(r.gold));
    EXPECT_EQ(text(find(find(middle, "item_2"), "txt_name")), lang("panel_jianzhang_jiegu_comment_5"));  // quality 4: senior
    EXPECT_EQ(text(find(find(middle, "item_2"), "count")), std::to_string(r.senior));
    EXPECT_EQ(text(find(find(middle, "item_3"), "count")), std::to_string(r.junior));
    EXPECT_FALSE(shown(find(middle, "item_4")));
    press("btn_red", "btn_red");
    const auto fire = lastSent<DceFireCaptain>("DceFireCaptain");
    EXPECT_EQ(std::vector<int>(fire.id().begin(), fire.id().end()), (std::vector<int>{MOREAU, 4013}));
    EXPECT_EQ(fire.type(), 1);
    // A refusal closes the confirmation and keeps the ticks; success empties them.
    reply<DseFireCaptain>(2);
    EXPECT_EQ(lastToast(), lang("panel_jianzhang_jiegu_wind_3"));
    EXPECT_EQ(JianZhangRetiredPanel::instance(), nullptr);
    EXPECT_EQ(hall()->selection().size(), 2u);
    reply<DseFireCaptain>(0);
    EXPECT_TRUE(hall()->selection().empty());
    EXPECT_TRUE(hall()->selectionMode());
    sendCaptains({{LENZ, 2, 1}, {MORI, 1, 1}, {GRANT, 1, 1}});
    EXPECT_EQ(listed(), (std::vector<int>{LENZ, MORI, 0}));
}

TEST_F(ListsTest, AOneCaptainDismissalWithoutGoldLeavesNoGapAndCancelSendsNothing) {
    openHall({{COLE, 1, 1}});
    openTab("btn_jiegu");
    tap(cell(1), "btn_blue", "btn_blue");
    ASSERT_NE(JianZhangRetiredPanel::instance(), nullptr);
    engine::Node* middle = find(top(), "middle");
    // Cole's level-1 row: gold 100 x 0.8 and junior souls (1 + 10) x 0.8, rounded.
    EXPECT_EQ(text(find(find(middle, "item_1"), "count")), "80");
    EXPECT_EQ(text(find(find(middle, "item_2"), "txt_name")), lang("panel_jianzhang_jiegu_comment_6"));
    EXPECT_EQ(text(find(find(middle, "item_2"), "count")), "9");
    EXPECT_FALSE(shown(find(middle, "item_3")));
    press("btn_blue", "btn_blue");
    EXPECT_EQ(JianZhangRetiredPanel::instance(), nullptr);
    EXPECT_TRUE(sentNames().empty());
}

}  // namespace
