/*
 * Loads layouts by name and checks that the widgets looked up by name are present, then pins down
 * which widget a lookup returns when a name occurs more than once. The loaded root is held by a
 * local for as long as the raw pointers found under it are used.
 */
#include "support/ScreenEnv.h"

#include "engine/Label.h"
#include "engine/Widgets.h"
#include "toolkit/BasePanel.h"

#include <gtest/gtest.h>

namespace {

using SharedLayoutsTest = testsupport::ScreenEnv;

TEST_F(SharedLayoutsTest, EveryLayoutHasItsContract) {
    // Each entry pairs a layout with widget names that must be found in it. Renaming or removing
    // one in the layout fails here, with both names in the message.
    const std::vector<std::pair<std::string, std::vector<std::string>>> contracts = {
        {"alert_buy_oil", {"txt_title", "txt_introduce", "txt_times", "btn_buy", "btn_cancel", "frame"}},
        {"alert_quality_resolve", {"txt_introduce", "mid", "quality_a", "quality_b", "quality_c", "quality_d",
                                   "btn_confirm", "btn_cancel", "frame"}},
        {"alert_retired", {"txt_introduce", "btn_red", "btn_blue", "middle", "item_1", "item_4", "frame"}},
        {"bag_item_chests_open_item", {"item_img", "light_box", "txt_name", "txt_count_comment", "txt_count", "txt_desc"}},
        {"bag_open_ten_item", {"bg", "mid", "item_1", "item_5"}},
        {"alert_frame", {"background", "txt_desc", "txt_title", "btn_cancel", "btn_ok", "frames"}},
        {"panel_activity_yaoqing_desc", {"background", "list", "comment_title", "frames", "close"}},
        {"panel_christmasTreeDes", {"background", "list", "comment_title", "frames", "close"}},
        {"campBattleDescLite", {"txt_1"}},
        {"panel_decoration_desc", {"background", "scroll", "txt_title", "frames", "close"}},
        {"panel_get_good_from", {"bg_img_1", "bg_img_2", "comment_1", "comment_2", "btn_1", "btn_2", "frame", "close"}},
    };
    for (const auto& [name, widgets] : contracts) {
        auto root = toolkit::loadLayout(name);
        EXPECT_FALSE(root->children().empty()) << name;
        for (const auto& w : widgets) EXPECT_NE(toolkit::findWidget(root.get(), w), nullptr) << name << " " << w;
    }
    // Looks at the log after all layouts are loaded, to catch a part that failed to build though
    // no listed name depends on it.
    EXPECT_FALSE(logged("could not be built"));
}

TEST_F(SharedLayoutsTest, LookupsFollowTheLevelRule) {
    auto buy = toolkit::loadLayout("alert_buy_oil");
    auto* first = toolkit::findWidget(buy.get(), "txt_name");
    // The search from the root descends into btn_buy and must return the very same node as a
    // search started there.
    EXPECT_EQ(first, toolkit::findWidget(toolkit::findWidget(buy.get(), "btn_buy"), "txt_name"));
    auto* background = toolkit::findWidget<engine::Sprite>(buy.get(), "background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background, buy->children()[2].get());  // the later of the two, above the frame

    auto quality = toolkit::loadLayout("alert_quality_resolve");
    const char* cells[] = {"quality_a", "quality_b", "quality_c", "quality_d"};
    const char* grades[] = {"4", "3", "2", "1"};
    // The same inner names occur in all four cells, so each search starts from its own cell. The
    // labels run downwards: quality_a reads 4 and quality_d reads 1.
    for (int i = 0; i < 4; ++i) {
        engine::Node* cell = toolkit::findWidget(quality.get(), cells[i]);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(toolkit::findWidget<engine::Label>(cell, "txt_type")->string(), grades[i]);
        EXPECT_NE(toolkit::findWidget<engine::CheckBox>(cell, "ckb"), nullptr);
    }
}

}  // namespace
