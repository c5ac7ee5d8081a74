#include "engine/Font.h"
#include "engine/Label.h"
#include "support/TestEnv.h"
#include "platform/Log.h"

#include <string>

namespace {

using namespace engine;
using testsupport::TestEnv;

class LabelTest : public TestEnv {};

TEST_F(LabelTest, MetricsComeFromTheRealFontAndAreStable) {
    auto a = Label::create("Harbour 12:30", "", 24);
    auto b = Label::create("Harbour 12:30", "", 24);
    EXPECT_GT(a->textWidth(), 50);
    EXPECT_FLOAT_EQ(a->textWidth(), b->textWidth());
    EXPECT_FLOAT_EQ(a->textHeight(), Font::lineHeight(Font::defaultFontFile(), 24));
    EXPECT_EQ(a->contentSize(), (Size{a->textWidth(), a->textHeight()}));

    auto wide = Label::create("Harbour 12:30 and more", "", 24);
    EXPECT_GT(wide->textWidth(), a->textWidth());
    auto big = Label::create("Harbour 12:30", "", 17.5f);
    EXPECT_LT(big->textWidth(), a->textWidth());  // fractional sizes are honoured

    a->setString("");
    EXPECT_EQ(a->textWidth(), 0);
}

TEST_F(LabelTest, WrappingFollowsTheBoxWidth) {
    const std::string text = "the fleet sails at dawn and returns before the tide turns";
    auto narrow = Label::create(text, "", 20, {150, 0});
    auto wide = Label::create(text, "", 20, {400, 0});
    EXPECT_GT(narrow->lines().size(), wide->lines().size());
    EXPECT_GT(wide->lines().size(), 1u);
    for (auto* l : {narrow.get(), wide.get()})
        for (auto& line : l->lines()) EXPECT_LE(line.width, l->dimensions().width + 0.5f) << line.text;
    EXPECT_FLOAT_EQ(narrow->contentSize().width, 150);
    EXPECT_FLOAT_EQ(narrow->contentSize().height, narrow->textHeight());
    // Nothing is lost in the wrap.
    std::string joined;
    for (auto& line : narrow->lines()) joined += line.text;
    std::erase(joined, ' ');
    std::string compact = text;
    std::erase(compact, ' ');
    EXPECT_EQ(joined, compact);
}

TEST_F(LabelTest, FixedBoxCentresVerticallyAndAlignsHorizontally) {
    auto l = Label::create("one", "", 20, {200, 100}, TextAlign::Right, VerticalAlign::Center);
    ASSERT_EQ(l->lines().size(), 1u);
    const auto& line = l->lines()[0];
    EXPECT_EQ(l->contentSize(), (Size{200, 100}));
    EXPECT_NEAR(line.offset.x + line.width, 200, 1e-3);
    EXPECT_NEAR(line.offset.y + l->textHeight() / 2, 50, 1e-3);

    l->setAlignment(TextAlign::Center);
    EXPECT_NEAR(l->lines()[0].offset.x, (200 - line.width) / 2, 1e-3);
    l->setString("one\ntwo");
    EXPECT_EQ(l->lines().size(), 2u);
    EXPECT_NEAR(l->lines()[0].offset.y - l->lines()[1].offset.y, l->textHeight() / 2, 1e-3);
}

// Without its font file a number is drawn as text of the installed fonts, as big as the node.
TEST_F(LabelTest, BitmapLabelWithoutItsFontDrawsItsTextInTheInstalledFont) {
    auto l = BitmapLabel::create("1234", "fnt/missing_number.fnt");
    EXPECT_TRUE(l->glyphs().empty());
    ASSERT_NE(l->textLabel(), nullptr);
    EXPECT_EQ(l->textLabel()->string(), "1234");
    EXPECT_EQ(l->textLabel()->parent(), l.get());
    EXPECT_EQ(l->contentSize(), l->textLabel()->contentSize());
    EXPECT_GT(l->contentSize().width, 0);
    l->setString("56789");
    EXPECT_EQ(l->textLabel()->string(), "56789");
    EXPECT_EQ(l->contentSize(), l->textLabel()->contentSize());
    // Tinted and faded with the node.
    EXPECT_TRUE(l->isCascadeColorEnabled());
    EXPECT_TRUE(l->isCascadeOpacityEnabled());
    EXPECT_EQ(platform::Log::count("bitmap font not found: fnt/missing_number.fnt"), 1);
}

// A caption that would reach past its width takes a smaller size on one line; one that fits, or
// that wraps whole words into a box tall enough, keeps its size.
TEST_F(LabelTest, ACaptionShrinksToItsWidthRatherThanBreakingAWord) {
    struct Case {
        const char* text;
        Size box;
        bool shrinks;
        size_t lines;
    };
    const Case cases[] = {
        {"Buy", {158, 40}, false, 1},
        {"Recruit the whole fleet now", {158, 40}, true, 1},
        {"Reinforcements", {90, 0}, true, 1},                 // one word wider than the room
        {"Sail away today", {120, 80}, false, 2},              // wraps between words in a tall box
        {"Circumnavigation", {120, 80}, true, 1},              // would break inside the word
        {"Claim\nreward", {158, 80}, false, 2},               // its own break is kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto l = Label::create(c.text, "", 22, c.box, TextAlign::Center);
        l->setShrinkToWidth(c.box.width);
        EXPECT_EQ(l->drawnFontSize() < 22, c.shrinks) << l->drawnFontSize();
        EXPECT_EQ(l->lines().size(), c.lines);
        for (const auto& line : l->lines()) EXPECT_LE(line.width, c.box.width) << line.text;
        if (c.box.height > 0) {
            EXPECT_LE(l->textHeight(), c.box.height);
        }
        EXPECT_FLOAT_EQ(l->lineHeight(), Font::lineHeight(l->fontFile(), l->drawnFontSize()));
    }
    // Longer text afterwards shrinks it; shorter text brings the size back.
    auto l = Label::create("OK", "", 22, {100, 40}, TextAlign::Center);
    l->setShrinkToWidth(100);
    l->setString("Acknowledge everything");
    EXPECT_LT(l->drawnFontSize(), 22);
    EXPECT_LE(l->textWidth(), 100);
    l->setString("OK");
    EXPECT_EQ(l->drawnFontSize(), 22);
}

// A caption shrinks no further than a readable size: past that it wraps between words (at the
// largest readable size whose lines fit), and what does not fit even so runs over its box rather
// than shrinking out of sight.
TEST_F(LabelTest, ACaptionThatWouldShrinkOutOfSightWrapsAtAReadableSize) {
    struct Case {
        const char* text;
        Size box;
        size_t lines;
        bool fits;
    };
    const Case cases[] = {
        {"Cross-server battle", {90, 40}, 2, true},
        {"Campaign battles", {50, 22}, 2, false},     // a word wider than the box: not broken
        {"Circumnavigation", {30, 22}, 1, false},     // one word wider than the box: not broken
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.box.width << "x" << c.box.height);
        auto l = Label::create(c.text, "", 16, c.box, TextAlign::Center);
        l->setShrinkToWidth(c.box.width);
        EXPECT_GE(l->drawnFontSize(), 11);
        EXPECT_EQ(l->lines().size(), c.lines);
        std::string joined, words;
        for (const auto& line : l->lines()) joined += line.text;
        for (const char* p = c.text; *p; ++p)
            if (*p != ' ') words += *p;
        EXPECT_EQ(joined, words) << "broken between words only";
        EXPECT_EQ(l->textWidth() <= c.box.width && l->textHeight() <= c.box.height, c.fits);
    }
}

}  // namespace

namespace {

TEST_F(LabelTest, BitmapLabelPlacesGlyphsByTheirAdvance) {
    auto l = engine::BitmapLabel::create("101", VELMORA_FIXTURES_DIR "/engine/core_digits.fnt");
    ASSERT_EQ(l->glyphs().size(), 3u);
    EXPECT_EQ(l->contentSize(), (engine::Size{14 + 22 + 14, 36}));
    EXPECT_EQ(l->glyphs()[1].frame->rect, (engine::Rect{0, 0, 20, 30}));
    EXPECT_FLOAT_EQ(l->glyphs()[1].offset.x, 14 + 1);
    EXPECT_FLOAT_EQ(l->glyphs()[1].offset.y, 36 - 2 - 30);
}

}  // namespace
