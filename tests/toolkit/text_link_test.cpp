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

struct Host : BasePanel {
    Host() : BasePanel("panel_get_good_from") {}
};

engine::Vec2 clickAt(engine::Node* n) {
    engine::Director::instance().measureDrawn();
    const auto p = testsupport::clickPoint(n);
    EXPECT_TRUE(p.has_value());
    return p.value_or(engine::Vec2{});
}

class TextLinkTest : public testsupport::ScreenEnv {
protected:
    void TearDown() override {
        if (m_host) m_host->closePanel();
        frames(1);
        ScreenEnv::TearDown();
    }
    // A "Rules" link on a panel grown to its size, counting its taps.
    toolkit::PlacedLink placeRules(float drop, const std::string& touchArea = "") {
        m_host = new Host();
        frames(10);
        toolkit::TextLink link;
        link.text = "Rules";
        link.underline = {"_____", drop, 0, "rules_line"};
        link.name = "rules";
        link.touchArea = touchArea;
        return toolkit::addTextLink(m_host->layout(), link, [this] { ++m_taps; });
    }
    // A touch that begins where the node is drawn and is cancelled there.
    static void cancelledOn(engine::Node* n) {
        auto& touch = engine::Director::instance().touchDispatcher();
        const engine::Vec2 on = clickAt(n);
        touch.began(on);
        touch.cancelled(on);
    }
    Host* m_host = nullptr;
    int m_taps = 0;
};

TEST_F(TextLinkTest, TheUnderlineStandsItsDropBelowTheTextAndSpansIt) {
    Host* host = m_host = new Host();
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
}

TEST_F(TextLinkTest, OnlyATouchEndingOnTheTextActsAndOnlyOnce) {
    const toolkit::PlacedLink placed = placeRules(2);
    ASSERT_EQ(placed.touched, placed.text);
    cancelledOn(placed.text);
    EXPECT_EQ(m_taps, 0) << "a cancelled touch";
    auto& touch = engine::Director::instance().touchDispatcher();
    const engine::Vec2 on = clickAt(placed.text);
    touch.began(on);
    touch.moved({on.x, on.y - 100});
    touch.ended({on.x, on.y - 100});
    EXPECT_EQ(m_taps, 0) << "a touch that ends off the link";
    tap(placed.text);
    EXPECT_EQ(m_taps, 1) << "a tap on the text";
}

// With a touch area, the area over both labels takes the touch, the text none.
TEST_F(TextLinkTest, ATouchAreaOverBothLabelsTakesTheTouch) {
    const toolkit::PlacedLink placed = placeRules(5, "help");
    ASSERT_TRUE(placed.touched && placed.touched != placed.text);
    EXPECT_FALSE(placed.text->isTouchEnabled());
    const engine::Rect area = placed.touched->cascadeBoundingBox();
    for (engine::Node* label : {static_cast<engine::Node*>(placed.text), static_cast<engine::Node*>(placed.underline)}) {
        const engine::Rect box = label->cascadeBoundingBox();
        EXPECT_TRUE(area.containsPoint({box.minX() + 0.5f, box.minY() + 0.5f}) &&
                    area.containsPoint({box.maxX() - 0.5f, box.maxY() - 0.5f}));
    }
    cancelledOn(placed.touched);
    EXPECT_EQ(m_taps, 0);
    tap(placed.touched);
    EXPECT_EQ(m_taps, 1);
}

}  // namespace
