// Text a player chose, kept in its box: a word the box cannot hold on a line is never broken
// between its letters. A box of one line draws it smaller down to the readable size, then cuts it
// with an ellipsis; a taller box cuts it so; words that fit and other scripts wrap as before.

#include "support/NodeCheck.h"
#include "support/ScreenEnv.h"
#include "support/TextCheck.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "toolkit/TextBox.h"

#include <gtest/gtest.h>

namespace {

class TextBoxTest : public testsupport::ScreenEnv {
protected:
    // A label of the size in a box on the running scene.
    engine::Label* label(engine::Size box, float size = 20) {
        auto l = engine::Label::create("", "", size, box, engine::TextAlign::Left, engine::VerticalAlign::Top);
        l->setAnchorPoint({0, 0});
        l->setPosition(100, 300);
        engine::Director::instance().runningScene()->addChild(l);
        return l.get();
    }
};

TEST_F(TextBoxTest, AWordTooWideForTheBoxIsDrawnSmallerOrCutNeverBrokenInside) {
    const std::string wide = "WWWWWWWWWWWWWWWW";  // sixteen wide letters, a name's longest
    struct Case {
        const char* what;
        engine::Size box;
        std::string text;
        bool smaller, cut;
    } cases[] = {
        {"one line that holds it at a readable size", {200, 26}, wide, true, false},
        {"one line too narrow even so", {120, 26}, wide, true, true},
        {"a taller box", {120, 80}, wide, false, true},
        {"words that fit wrap between them", {120, 80}, "Isolde Marr of the Reach", false, false},
        {"a 60-line name shows its first line", {200, 26}, "Harbour Line 1\nline 2\nline 3", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Label* l = label(c.box);
        TextBox::set(l, c.text);
        EXPECT_EQ(l->drawnFontSize() < 20, c.smaller) << l->drawnFontSize();
        EXPECT_GE(l->drawnFontSize(), 11);
        EXPECT_EQ(l->string().find("\xE2\x80\xA6") != std::string::npos, c.cut) << l->string();
        EXPECT_EQ(l->string().substr(0, 3), c.text.substr(0, 3));
        for (const std::string& f : testsupport::textFaults()) ADD_FAILURE() << f;
        EXPECT_EQ(testsupport::screenFaults(), "");
        // Set again, and kept again after a move, it is cut from the text it was given.
        TextBox::set(l, c.text);
        const std::string shown = l->string();
        l->setPositionX(110);
        TextBox::keep(l);
        EXPECT_EQ(l->string(), shown);
        l->parent()->removeFromParent();
    }
}

TEST_F(TextBoxTest, ANewTextAfterACutOneIsDrawnAtTheLabelsOwnSize) {
    engine::Label* l = label({120, 26});
    TextBox::set(l, "WWWWWWWWWWWWWWWW");
    ASSERT_LT(l->drawnFontSize(), 20);
    TextBox::set(l, "Mira");
    EXPECT_EQ(l->string(), "Mira");
    EXPECT_FLOAT_EQ(l->drawnFontSize(), 20);
}

}  // namespace
