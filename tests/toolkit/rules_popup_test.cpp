#include "support/ScreenEnv.h"
#include "support/TapCheck.h"

#include "engine/Label.h"
#include "toolkit/RulesPopup.h"

#include <gtest/gtest.h>

namespace {

using RulesPopupTest = testsupport::ScreenEnv;

struct Opener : BasePanel {
    Opener() : BasePanel("panel_get_good_from") {}
};

TEST_F(RulesPopupTest, ParagraphsOfTheDuelKindAtTheirOffsets) {
    auto* popup = ActivityYaoQingDescPanel::open(7);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text("comment_title"), lang("panel_guard_biwu_title"));
    ASSERT_NE(popup->holder(), nullptr);
    const auto& blocks = popup->holder()->children();
    ASSERT_EQ(blocks.size(), 11u);
    EXPECT_FLOAT_EQ(blocks.back()->position().y, -500);
    EXPECT_EQ(dynamic_cast<engine::Label*>(blocks.back().get())->string(), lang("panel_guard_biwu_comment_79"));
    // Dragged up it follows; released it springs back within the text area.
    const engine::Vec2 start = popup->holder()->convertToWorldSpace({0, 0});
    const engine::Vec2 inside = centreOf(widget("background"));
    drag(inside, {inside.x, inside.y + 400});
    EXPECT_FLOAT_EQ(popup->holder()->convertToWorldSpace({0, 0}).y, start.y + 400);
    seconds(1);
    EXPECT_LT(popup->holder()->convertToWorldSpace({0, 0}).y, start.y + 400);
    EXPECT_EQ(ActivityYaoQingDescPanel::open(1), nullptr);
    EXPECT_EQ(text("comment_title"), lang("panel_guard_biwu_title"));
}

// The popup has no tap action: a tap on the text of any kind leaves it where it stands.
TEST_F(RulesPopupTest, ATapOnTheTextOfEveryKindLeavesItWhereItIs) {
    for (int kind = 1; kind <= 7; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_NE(ActivityYaoQingDescPanel::open(kind), nullptr);
        engine::Node* holder = ActivityYaoQingDescPanel::instance()->holder();
        ASSERT_NE(holder, nullptr);
        ASSERT_FALSE(holder->children().empty());
        EXPECT_EQ(testsupport::tapMoves(holder->children().front().get(), [this] { seconds(1); }), "");
        tap("close");
        ASSERT_EQ(ActivityYaoQingDescPanel::instance(), nullptr);
        frames(1);
    }
}

TEST_F(RulesPopupTest, OpenerStaysVisibleAndAnOutsideTapCloses) {
    auto* opener = new Opener();
    ASSERT_NE(ChristmasTreeDesPanel::open(4), nullptr);
    EXPECT_TRUE(shown(opener->layout()));
    EXPECT_EQ(text("comment_title"), lang("panel_payShipModel_guid_1"));
    List* list = ChristmasTreeDesPanel::instance()->list();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->itemHeight(), 450);
    ASSERT_NE(list->getItemAt(1), nullptr);
    tapAt(corner());
    EXPECT_EQ(ChristmasTreeDesPanel::instance(), nullptr);
    EXPECT_EQ(topPanel(), opener);
    opener->closePanel();
    frames(1);
}

TEST_F(RulesPopupTest, UnknownKindsShowThePlaceholderTitleAndNoText) {
    ActivityYaoQingDescPanel::open(9);
    EXPECT_EQ(text("comment_title"), "title");
    EXPECT_EQ(ActivityYaoQingDescPanel::instance()->holder(), nullptr);
    tap("close");
    EXPECT_EQ(ActivityYaoQingDescPanel::instance(), nullptr);
    ChristmasTreeDesPanel::open(0);
    EXPECT_EQ(ChristmasTreeDesPanel::instance()->list()->getItemAt(1), nullptr);
    tap("close");
    EXPECT_EQ(topPanel(), nullptr);
    frames(1);
}

}  // namespace
