// The parts screen: its three tabs on one list, the type filter and counts, the resolve
// dialogs and the restore preview, against the in-process peer.

#include "parts_env.h"

#include "frame/Toasts.h"
#include "toolkit/QualityDialogPanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsResolvePanel.h"
#include "parts/PartsRestorePanels.h"
#include "player/WhereToGet.h"
#include "toolkit/SceneSystem.h"

namespace {

using namespace partstest;

class PartsScreenTest : public PartsEnv {
protected:
    void SetUp() override {
        PartsEnv::SetUp();
        givenPlayer(30, 500000);
        sendShips({ship("s1", shipstest::ARDEN), ship("s2", shipstest::KESTREL)});
        sendFleetParts({{"s1", {"0", "0", "b", "0"}}, {"s2", {"0", "0", "0", "0"}}});
        sentNames();
    }
    // c torpedo (q3, level 2), b belt (q3, on Arden), a deck gun (q2), d radar (q2, remould 1),
    // e boiler (q1).
    void openSample() {
        openParts({part("a", DECK_GUN, 1, 0, 0, 3), part("b", BELT, 4), part("c", TORPEDO, 2, 0, 0, 3),
                   part("d", SURFACE, 1, 1, 11, 3), part("e", BOILER)});
    }
    static std::string countText(engine::Node* label) { return text(label); }
    void tick(const std::string& id) {
        for (int i = 1; i <= static_cast<int>(shownIds().size()); ++i)
            if (shownIds()[static_cast<size_t>(i - 1)] == id) return tap(find(cell(i), "ckb", "ckb"));
        ADD_FAILURE() << "no cell for " << id;
    }
};

TEST_F(PartsScreenTest, ThreeTabsShareOneListWithTheirFiltersAndCounts) {
    openSample();
    List* shared = list();
    // My parts: the fitted part first, then the model's order, then the where-to-get cell.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"b", "c", "a", "d", "e", ""}));
    EXPECT_EQ(text(find(screen(), "btn_panel", "count")), lang("panel_parts_txt_count") + "5");
    EXPECT_TRUE(shown(find(cell(1), "shangzhen")));
    EXPECT_NE(shownText(find(cell(1), "equip")).find("Arden"), std::string::npos);
    EXPECT_FALSE(shown(find(cell(2), "shangzhen")));
    EXPECT_FALSE(shown(find(cell(3), "property2")));  // not remoulded: no second value
    EXPECT_FALSE(shown(find(find(screen(), "btn_red"), "btn_red")));

    // The weapon filter: its parts and the cell; tapping it again changes nothing.
    tap(screen(), "btn_2", "btn");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"c", "a", ""}));
    EXPECT_EQ(text(find(screen(), "btn_panel", "count")), lang("panel_parts_txt_count") + "2");
    tap(screen(), "btn_2", "btn");
    EXPECT_EQ(PartsPanel::instance()->filter(), 2);
    // The radars: the remoulded one names its bonus and its level after its name.
    tap(screen(), "btn_3", "btn");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"d", ""}));
    EXPECT_TRUE(shown(find(cell(1), "property2")));
    EXPECT_EQ(text(find(cell(1), "property2")), "1 %");
    EXPECT_EQ(shownText(find(cell(1), "parts_name")), PartDataLib::getPartById(SURFACE)->name + "+1");

    // Resolve: the unfitted parts two to a row, the count without the cell, the two actions.
    tapTab("btn_resolve_parts");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"c", "a", "d", "e", ""}));
    EXPECT_EQ(list(), shared);
    EXPECT_FALSE(shown(find(screen(), "btn_panel")));
    EXPECT_EQ(text(find(screen(), "txt_take_count")), lang("panel_parts_txt_count") + "4");
    EXPECT_TRUE(shown(find(find(screen(), "btn_red"), "btn_red")));
    ASSERT_NE(cell(2), nullptr);
    EXPECT_GT(testsupport::boxCentre(cell(2)).x, testsupport::boxCentre(cell(1)).x);  // side by side
    EXPECT_FALSE(shown(find(cell(5), "ckb")));

    // Restore: the unfitted parts above level 1 or remoulded, no cell.
    tapTab("btn_rechange");
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(text(find(screen(), "txt_num")), lang("panel_parts_txt_restore_count", 2));
    EXPECT_TRUE(shown(find(cell(1), "restore")));
    EXPECT_FALSE(shown(find(cell(1), "btn_red")));
    EXPECT_EQ(list(), shared);

    // Back on My parts the filter is All again.
    tapTab("btn_my_parts");
    EXPECT_EQ(PartsPanel::instance()->filter(), 1);
    EXPECT_EQ(shownIds().size(), 6u);
}

TEST_F(PartsScreenTest, NoPartsShowsTheCellAloneAndZeroCounts) {
    openParts({});
    EXPECT_EQ(shownIds(), (std::vector<std::string>{""}));
    EXPECT_EQ(text(find(screen(), "btn_panel", "count")), lang("panel_parts_txt_count") + "0");
    EXPECT_EQ(text(find(cell(1), "til_title")), lang("panel_get_goods_txt_title_3"));
    tapTab("btn_resolve_parts");
    EXPECT_EQ(text(find(screen(), "txt_take_count")), lang("panel_parts_txt_count") + "0");
    tapTab("btn_rechange");
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(text(find(screen(), "txt_num")), lang("panel_parts_txt_restore_count", 0));
}

TEST_F(PartsScreenTest, ARefreshKeepsTheFilterAndRefillsTheCellsInPlace) {
    openSample();
    tap(screen(), "btn_2", "btn");
    engine::Node* first = cell(1);
    sendPartUpdate(part("c", TORPEDO, 5));  // the part update redraws the open screen
    EXPECT_EQ(PartsPanel::instance()->filter(), 2);
    EXPECT_EQ(cell(1), first);  // the same live cell, refilled
    EXPECT_EQ(text(find(cell(1), "parts_lvl")), "5");
    // A shorter list drops the surplus cells.
    sendParts({part("a", DECK_GUN), part("b", BELT, 4)});
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(text(find(screen(), "btn_panel", "count")), lang("panel_parts_txt_count") + "1");
    EXPECT_EQ(cell(3), nullptr);
}

TEST_F(PartsScreenTest, ResolveTicksSurviveTabsAndTheDialogPreviewsTheRefund) {
    openSample();
    tapTab("btn_resolve_parts");
    tap(find(find(screen(), "btn_red"), "btn_red"));  // nothing ticked: nothing opens
    EXPECT_EQ(PartsResolvePanel::instance(), nullptr);
    tick("c");
    tick("a");
    tick("d");
    EXPECT_EQ(PartsPanel::selection(), (std::vector<std::string>{"c", "a", "d"}));
    tapTab("btn_my_parts");
    tapTab("btn_resolve_parts");
    auto* box = toolkit::findWidget<engine::CheckBox>(find(cell(1), "ckb"), "ckb");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());

    // Gold: three shares of 3 summed, then rounded down (7, not 6). Points: 11 x 0.8 + the
    // rows' resolve points, with its fraction.
    tap(find(find(screen(), "btn_red"), "btn_red"));
    ASSERT_NE(PartsResolvePanel::instance(), nullptr);
    engine::Node* dialog = PartsResolvePanel::instance()->layout();
    EXPECT_FALSE(shown(find(dialog, "item_1")));
    EXPECT_EQ(text(find(find(dialog, "item_2"), "count")), "7");
    const int rowPoints = PartDataLib::getPartById(TORPEDO)->decomposepoints + PartDataLib::getPartById(DECK_GUN)->decomposepoints +
                          PartDataLib::getPartById(SURFACE)->decomposepoints;
    EXPECT_EQ(text(find(find(dialog, "item_3"), "count")), fmt::format("{:.14g}", 8.8 + rowPoints));
    EXPECT_FALSE(shown(find(dialog, "item_4")));
    tap(dialog, "btn_blue", "btn_blue");  // cancel keeps every tick
    EXPECT_EQ(PartsPanel::selection().size(), 3u);

    tap(find(find(screen(), "btn_red"), "btn_red"));
    tap(PartsResolvePanel::instance()->layout(), "btn_red", "btn_red");
    const auto sentMsg = lastSent<DceDecomposeParts>("DceDecomposeParts");
    EXPECT_EQ(std::vector<std::string>(sentMsg.partsidlist().begin(), sentMsg.partsidlist().end()),
              (std::vector<std::string>{"c", "a", "d"}));
    EXPECT_FALSE(sentMsg.type());
    EXPECT_TRUE(PartsPanel::selection().empty());
    EXPECT_EQ(PartsResolvePanel::instance(), nullptr);

    // A second resolve carries its own ids only.
    tick("e");
    tap(find(find(screen(), "btn_red"), "btn_red"));
    tap(PartsResolvePanel::instance()->layout(), "btn_red", "btn_red");
    const auto second = lastSent<DceDecomposeParts>("DceDecomposeParts");
    EXPECT_EQ(second.partsidlist_size(), 1);
    EXPECT_EQ(second.partsidlist(0), "e");
}

TEST_F(PartsScreenTest, TheQualityDialogTicksTheChosenGradesAndNeverAResolvedPart) {
    openParts({part("t", TIDEBREAKER), part("h", TURRET), part("c", TORPEDO), part("a", DECK_GUN), part("d", SURFACE),
               part("e", BOILER)});
    tapTab("btn_resolve_parts");
    tick("t");  // quality 5, by hand
    tick("c");
    // A refusal that lists parts resolves none of them: "h" and "d" stay to be ticked.
    DseDecomposeParts refused;
    refused.add_partsidlist("h");
    refused.add_partsidlist("d");
    refused.set_res(1);
    serverSends(refused);
    // The server reports "a" resolved before the list is redrawn.
    DseDecomposeParts done;
    done.add_partsidlist("a");
    done.set_res(0);
    serverSends(done);
    tap(screen(), "btn_yellow", "btn_yellow");
    ASSERT_NE(QualityDialogPanel::instance(), nullptr);
    engine::Node* dialog = QualityDialogPanel::instance()->layout();
    EXPECT_EQ(text(find(dialog, "txt_introduce")), lang("panel_QualityResolve_txt_introduce"));
    tap(find(find(dialog, "mid"), "quality_a", "bg"));  // 4
    tap(find(find(dialog, "mid"), "quality_c", "bg"));  // 2
    tap(dialog, "btn_confirm", "btn_red");
    EXPECT_EQ(QualityDialogPanel::instance(), nullptr);
    EXPECT_EQ(PartsPanel::selection(), (std::vector<std::string>{"h", "d"}));

    // Nothing ticked: nothing stays ticked.
    tap(screen(), "btn_yellow", "btn_yellow");
    tap(QualityDialogPanel::instance()->layout(), "btn_confirm", "btn_red");
    EXPECT_TRUE(PartsPanel::selection().empty());
}

TEST_F(PartsScreenTest, RestoreAsksForItsPreviewAndTheResultClosesIt) {
    openSample();
    tapTab("btn_resolve_parts");
    tick("d");
    tapTab("btn_rechange");
    PlayerOptData::setCash(49);
    tap(find(cell(2), "restore"), "btn_restore", "btn_red");
    EXPECT_EQ(lastToast(), lang("panel_tanbao_wind_word_1"));
    EXPECT_TRUE(sentNames().empty());
    PlayerOptData::setCash(50);
    tap(find(cell(2), "restore"), "btn_restore", "btn_red");
    EXPECT_EQ(lastSent<DceReductionPartsInfo>("DceReductionPartsInfo").partid(), "d");

    DseReductionPartsInfo info;
    info.set_sucess(false);
    serverSends(info);
    EXPECT_EQ(PartsRestoreShowPanel::instance(), nullptr);
    info.set_sucess(true);
    info.set_cash(0);
    info.set_points(9);
    info.set_itemid(SURFACE);
    serverSends(info);
    ASSERT_NE(PartsRestoreShowPanel::instance(), nullptr);
    engine::Node* preview = PartsRestoreShowPanel::instance()->layout();
    EXPECT_EQ(text(find(find(preview, "item_1"), "txt_name")), PartDataLib::getPartById(SURFACE)->name);
    EXPECT_EQ(text(find(find(preview, "item_2"), "txt_name")), lang("panel_parts_resolve_txt_science_point"));
    EXPECT_EQ(text(find(find(preview, "item_2"), "count")), "9");
    EXPECT_FALSE(shown(find(preview, "item_3")));

    tap(preview, "btn_red", "btn_red");
    EXPECT_EQ(lastSent<DceReductionParts>("DceReductionParts").partid(), "d");
    DseReductionParts result;
    result.set_sucess(2);
    serverSends(result);
    EXPECT_EQ(lastToast(), lang("panel_restore_parts_1"));
    EXPECT_NE(PartsRestoreShowPanel::instance(), nullptr);
    result.set_sucess(0);
    serverSends(result);
    EXPECT_EQ(lastToast(), lang("panel_restore_parts_0"));
    EXPECT_EQ(PartsRestoreShowPanel::instance(), nullptr);
    EXPECT_TRUE(PartsPanel::selection().empty());  // the restored part is no longer ticked

    // The help link.
    tap(find(screen(), "txt_intro_content"));
    ASSERT_NE(PartsRestoreDesc::instance(), nullptr);
    EXPECT_EQ(text(find(PartsRestoreDesc::instance()->layout(), "txt_title")), lang("DecDescPanel_txt_restore_part_title"));
}

TEST_F(PartsScreenTest, OnlyTheIconFrameOpensTheCardAndTheLastCellLeadsToWhereToGet) {
    openSample();
    tap(find(cell(2), "parts_type"));
    EXPECT_EQ(PartsDetailPanel::instance(), nullptr);
    tap(find(cell(2), "parts_img_bg"));
    ASSERT_NE(PartsDetailPanel::instance(), nullptr);
    EXPECT_EQ(PartsDetailPanel::instance()->mode(), PartsDetailPanel::MODE_VIEW);
    engine::Node* card = PartsDetailPanel::instance()->layout();
    for (const char* hidden : {"btn_blue1", "btn_blue2", "btn_red2", "btn_back"}) EXPECT_FALSE(shown(find(card, hidden))) << hidden;
    EXPECT_EQ(text(find(find(card, "btn_red1"), "txt_name")), lang("panel_ShipsDetailpanelB_btn_close"));
    EXPECT_EQ(text(find(card, "equip")), "Fits: Destroyer、Light cruiser、Heavy cruiser");
    tap(card, "btn_red1", "btn_red1");
    EXPECT_EQ(PartsDetailPanel::instance(), nullptr);

    tap(screen(), "btn_3", "btn");  // the radars: the where-to-get cell comes second
    tap(cell(2));
    EXPECT_NE(GetGoodFromPanel::instance(), nullptr);
}

TEST_F(PartsScreenTest, OnlyTheOpenFlagOpensTheScreenAndTheResolveSourceShowsResolveOnce) {
    sendParts({part("a", DECK_GUN)});  // the line-up's refresh: no flag, no screen
    EXPECT_EQ(PartsPanel::instance(), nullptr);
    GetGoodFromPanel::open(GET_GOOD_PANEL_TYPE_KJD);
    sentNames();
    tap(GetGoodFromPanel::instance()->layout(), "btn_2", "btn_red");
    EXPECT_TRUE(SceneSystem::isLock());
    EXPECT_EQ(sentNames(), (std::vector<std::string>{"DceShipList", "DceSoldierList", "DcePartsList"}));
    sendParts({part("a", DECK_GUN)});
    ASSERT_NE(PartsPanel::instance(), nullptr);
    EXPECT_FALSE(SceneSystem::isLock());
    EXPECT_EQ(PartsPanel::instance()->tab(), PartsPanel::Tab::Resolve);
    tap(find(screen(), "top"));
    EXPECT_EQ(PartsPanel::instance(), nullptr);
    openParts({part("a", DECK_GUN)});
    EXPECT_EQ(PartsPanel::instance()->tab(), PartsPanel::Tab::MyParts);
}

}  // namespace
