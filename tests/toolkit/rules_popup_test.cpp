/*
 * Opens the rules popups, taps and drags them, and checks what a reader sees: the title, the text,
 * its place in the clipped area and its return after a drag. ActivityYaoQingDescPanel lays several
 * blocks under a holder node, while ChristmasTreeDesPanel puts one text into the single cell of a
 * list; both choose their content by a kind number. Only one instance of a popup can be open, so
 * the loops close each before they open the next, and run frames so that the closed panel is
 * deleted.
 */
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"

#include "campbattle/CampBattlePanels.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "toolkit/RulesPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using RulesPopupTest = testsupport::ScreenEnv;

// A plain stacked panel to stand beneath a popup, so that a test can see whether the popup hides
// it and whether it becomes the top panel again.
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
    // Block offsets run downwards from the holder's origin, so the last of the eleven has a
    // negative y.
    EXPECT_FLOAT_EQ(blocks.back()->position().y, -500);
    EXPECT_EQ(dynamic_cast<engine::Label*>(blocks.back().get())->string(), lang("panel_guard_biwu_comment_79"));
    // Dragged up it follows; released it springs back within the text area.
    const engine::Vec2 start = popup->holder()->convertToWorldSpace({0, 0});
    const engine::Vec2 inside = centreOf(widget("background"));
    drag(inside, {inside.x, inside.y + 400});
    EXPECT_FLOAT_EQ(popup->holder()->convertToWorldSpace({0, 0}).y, start.y + 400);
    seconds(1);
    // Only some return is required here; the exact resting place is left open.
    EXPECT_LT(popup->holder()->convertToWorldSpace({0, 0}).y, start.y + 400);
    // A second open is refused with null while the first stands, and the refused kind must not
    // overwrite the title already shown.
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
        // An empty result is the pass. The callback lets a second go by, so that a movement that
        // starts late is noticed too.
        EXPECT_EQ(testsupport::tapMoves(holder->children().front().get(), [this] { seconds(1); }), "");
        tap("close");
        // The popup must be gone before the next round, since open() returns null while one is
        // still up.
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
    // Its one cell is as tall as its text.
    auto* label = dynamic_cast<engine::Label*>(findNamed(list->getItemAt(1)->view().get(), "txt_1"));
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(list->itemHeight(), std::max(label->lineHeight(), std::ceil(label->textHeight())));
    ASSERT_NE(list->getItemAt(1), nullptr);
    // The tap lands outside the popup and closes only the top panel, so the opener stays on the
    // stack and is closed by the test itself.
    tapAt(corner());
    EXPECT_EQ(ChristmasTreeDesPanel::instance(), nullptr);
    EXPECT_EQ(topPanel(), opener);
    opener->closePanel();
    frames(1);
}

// Every popup of one long text, the eight kinds of the single-text popup and the two camp battles'
// rules, shows its text where a reader looks for it: from the top left of the text area, a little
// in from its left edge, every line whole within the area's width.
TEST_F(RulesPopupTest, TheTextOfEveryOneTextPopupReadsFromTheTopLeftOfItsArea) {
    // One case: a name for the trace, how to open the popup, the widget that holds its text, and
    // the text expected there.
    struct Popup {
        std::string what;
        std::function<void()> open;
        const char* area;
        std::string text;
    };
    std::vector<Popup> popups;
    // The expected text is looked up through the kind's own entry, so these cases check that the
    // entry's text is shown and where, not how it is worded.
    for (int kind = 1; kind <= 8; ++kind)
        popups.push_back({"kind " + std::to_string(kind), [kind] { ChristmasTreeDesPanel::open(kind); }, "list",
                          lang(ChristmasTreeDesPanel::kind(kind)->text)});
    popups.push_back({"camp battle", [] { CampBattleDescPanel::open(); }, "scroll", lang("ui_campBattle_desc_content")});
    popups.push_back({"cross-server", [] { GlobalCampBattleDescPanel::open(); }, "scroll",
                      lang("ui_globalCampBattle_desc_content")});
    for (const Popup& p : popups) {
        SCOPED_TRACE(p.what);
        p.open();
        frames(2);
        engine::Node* area = widget(p.area);
        ASSERT_NE(area, nullptr);
        // What can be seen is decided by the clipping node around the widget, so the bounds come
        // from that parent and not from the widget's own size.
        auto* clip = dynamic_cast<engine::ClippingNode*>(area->parent());
        ASSERT_NE(clip, nullptr);
        const engine::Rect region = clip->worldClippingRegion();
        auto* label = dynamic_cast<engine::Label*>(findNamed(area, "txt_1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), p.text);
        ASSERT_FALSE(label->lines().empty());
        // Line offsets are in the label's own space; the world transform brings them into the same
        // coordinates as the clipping region.
        const engine::AffineTransform world = label->nodeToWorldTransform();
        for (std::size_t i = 0; i < label->lines().size(); ++i) {
            const engine::Label::Line& line = label->lines()[i];
            const engine::Rect r = world.applyToRect({line.offset.x, line.offset.y, line.width, label->lineHeight()});
            // The first line alone fixes where the text starts. For a region with its left edge at
            // 100 and its top at 500, the line may start from 100 to 140 and its top may lie from
            // 490 to 501.
            if (i == 0) {
                EXPECT_GE(r.minX(), region.minX()) << "the first line starts inside the area";
                EXPECT_LE(r.minX(), region.minX() + 40) << "at its left, not at its middle";
                EXPECT_LE(r.maxY(), region.maxY() + 1) << "the first line starts at the area's top";
                EXPECT_GE(r.maxY(), region.maxY() - 10) << "the first line starts at the area's top";
            }
            // The right edge is checked for each line, because one line that is too long would be
            // clipped while the others still fit.
            EXPECT_LE(r.maxX(), region.maxX()) << "line " << i + 1 << " \"" << line.text << "\" is cut at the right";
        }
        // Closes the popup whatever its class, as the cases do not share one type.
        BasePanel::CloseAllPanel();
        frames(2);
    }
}

TEST_F(RulesPopupTest, UnknownKindsShowThePlaceholderTitleAndNoText) {
    ActivityYaoQingDescPanel::open(9);
    EXPECT_EQ(text("comment_title"), "title");
    // The popup still opens for an unknown kind, but without a holder, so callers of holder() have
    // to expect null.
    EXPECT_EQ(ActivityYaoQingDescPanel::instance()->holder(), nullptr);
    tap("close");
    EXPECT_EQ(ActivityYaoQingDescPanel::instance(), nullptr);
    ChristmasTreeDesPanel::open(0);
    // Here the list exists and merely has no first cell.
    EXPECT_EQ(ChristmasTreeDesPanel::instance()->list()->getItemAt(1), nullptr);
    tap("close");
    EXPECT_EQ(topPanel(), nullptr);
    frames(1);
}

}  // namespace

namespace {

// A one-text popup pushed up past its end and let go rests with its text in view, and pulled back
// down, with its head: its one cell is no taller than its text.
TEST_F(RulesPopupTest, ItsTextRestsInViewAfterADragPastEitherEnd) {
    for (int kind : {1, 4, 8}) {
        SCOPED_TRACE(kind);
        ASSERT_NE(ChristmasTreeDesPanel::open(kind), nullptr);
        frames(10);
        engine::Node* area = widget("list");
        auto* clip = area ? dynamic_cast<engine::ClippingNode*>(area->parent()) : nullptr;
        ASSERT_NE(clip, nullptr);
        const engine::Rect r = clip->worldClippingRegion();
        // Both ends lie 10 inside the region, so the drag starts on the list and spans nearly all
        // of it: a region from 0 to 300 gives a drag of 280 between 10 and 290.
        const engine::Vec2 low{r.midX(), r.minY() + 10}, high{r.midX(), r.maxY() - 10};
        // Both drags act on the same popup, so the pull down starts from where the push up came to
        // rest.
        for (bool up : {true, false}) {
            drag(up ? low : high, up ? high : low);
            seconds(2);
            ASSERT_NE(ChristmasTreeDesPanel::instance(), nullptr);
            // Measured after the list has settled, because the walk below reads the drawn
            // rectangles.
            engine::Director::instance().measureDrawn();
            bool shown = false;
            std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
                // A label counts when it has text and its drawn rectangle reaches more than 1 into
                // the region from above or below. With a region from 0 to 300, a label from 299.5
                // to 330 does not count.
                if (auto* l = dynamic_cast<engine::Label*>(n); l && !l->string().empty())
                    if (const auto d = engine::Director::instance().drawnRect(*n);
                        d && d->maxY() > r.minY() + 1 && d->minY() < r.maxY() - 1)
                        shown = true;
                for (const auto& c : n->children()) walk(c.get());
            };
            walk(widget("list"));
            EXPECT_TRUE(shown) << (up ? "pushed up" : "pulled down");
        }
        tap("close");
        frames(1);
    }
}

}  // namespace
