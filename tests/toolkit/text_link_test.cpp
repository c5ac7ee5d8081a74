// The text link as the player meets it on a panel: its underline reads as one, and only a touch
// that begins on the text and ends there, not cancelled, acts.

#include "support/LinkCheck.h"
#include "support/ScreenEnv.h"
#include "support/TapCheck.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "toolkit/BasePanel.h"
#include "toolkit/TextLink.h"

#include <gtest/gtest.h>

namespace {

using TextLinkTest = testsupport::ScreenEnv;

struct Host : BasePanel {
    Host() : BasePanel("panel_get_good_from") {}
};

engine::Vec2 clickAt(engine::Node* n) {
    engine::Director::instance().measureDrawn();
    const auto p = testsupport::clickPoint(n);
    EXPECT_TRUE(p.has_value());
    return p.value_or(engine::Vec2{});
}

TEST_F(TextLinkTest, TheUnderlineStandsItsDropBelowTheTextAndSpansIt) {
    auto* host = new Host();
    frames(10);
    struct Case {
        const char* text;
        const char* underline;
        engine::Vec2 anchor;
        float drop, size;
    };
    // Short and long texts under many or few underscores, from the centre or the left edge.
    const Case cases[] = {
        {"Rules", "______________________", {0.5f, 0.5f}, 2, 24},
        {"Where to get research points", "___", {0, 0.5f}, 5, 24},
        {"Hall of honour", "______________", {0, 0.5f}, 0, 20},
        {"Collection", "__________", {1, 0}, 2, 18},
    };
    float y = 150;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        toolkit::TextLink link;
        link.text = c.text;
        link.underline = {c.underline, c.drop, 0, std::string(c.text) + "_line"};
        link.at = {0, y -= 60};
        link.anchor = c.anchor;
        link.fontSize = c.size;
        link.name = c.text;
        const toolkit::PlacedLink placed = toolkit::addTextLink(host->layout(), link, [] {});
        ASSERT_TRUE(placed.text && placed.underline);
        EXPECT_EQ(testsupport::underlineFaults(placed.text, placed.underline, c.drop), "");
    }
    // Placed again, a link replaces its earlier labels, found by name or by tag.
    toolkit::TextLink again;
    again.text = "Rules";
    again.underline = {"_____", 2, 0, "", 111};
    again.tag = 110;
    for (int i = 0; i < 2; ++i) toolkit::addTextLink(host->layout(), again, [] {});
    int tagged = 0;
    for (const auto& c : host->layout()->children()) tagged += c->tag() == 110 || c->tag() == 111;
    EXPECT_EQ(tagged, 2);
    host->closePanel();
}

TEST_F(TextLinkTest, OnlyATouchEndingOnTheTextActsAndOnlyOnce) {
    auto* host = new Host();
    frames(10);
    int taps = 0;
    toolkit::TextLink link;
    link.text = "Rules";
    link.underline = {"_____", 2, 0, "rules_line"};
    link.name = "rules";
    const toolkit::PlacedLink placed = toolkit::addTextLink(host->layout(), link, [&taps] { ++taps; });
    ASSERT_EQ(placed.touched, placed.text);
    auto& touch = engine::Director::instance().touchDispatcher();
    const engine::Vec2 on = clickAt(placed.text);

    touch.began(on);
    touch.cancelled(on);
    EXPECT_EQ(taps, 0) << "a cancelled touch";
    touch.began(on);
    touch.moved({on.x, on.y - 100});
    touch.ended({on.x, on.y - 100});
    EXPECT_EQ(taps, 0) << "a touch that ends off the link";
    tap(placed.text);
    EXPECT_EQ(taps, 1) << "a tap on the text";
    host->closePanel();
}

// With a touch area, the area over both labels takes the touch, the text none.
TEST_F(TextLinkTest, ATouchAreaOverBothLabelsTakesTheTouch) {
    auto* host = new Host();
    frames(10);
    int taps = 0;
    toolkit::TextLink link;
    link.text = "Rules";
    link.underline = {"_____", 5, 0, "help_line"};
    link.name = "help_text";
    link.touchArea = "help";
    const toolkit::PlacedLink placed = toolkit::addTextLink(host->layout(), link, [&taps] { ++taps; });
    ASSERT_TRUE(placed.touched && placed.touched != placed.text);
    EXPECT_FALSE(placed.text->isTouchEnabled());
    const engine::Rect area = placed.touched->cascadeBoundingBox();
    for (engine::Node* label : {static_cast<engine::Node*>(placed.text), static_cast<engine::Node*>(placed.underline)}) {
        const engine::Rect box = label->cascadeBoundingBox();
        EXPECT_TRUE(area.containsPoint({box.minX() + 0.5f, box.minY() + 0.5f}) &&
                    area.containsPoint({box.maxX() - 0.5f, box.maxY() - 0.5f}));
    }
    auto& touch = engine::Director::instance().touchDispatcher();
    const engine::Vec2 on = clickAt(placed.touched);
    touch.began(on);
    touch.cancelled(on);
    EXPECT_EQ(taps, 0);
    tap(placed.touched);
    EXPECT_EQ(taps, 1);
    host->closePanel();
}

}  // namespace
