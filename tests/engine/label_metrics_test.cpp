#include "engine/Font.h"
#include "engine/Label.h"
#include "support/TestEnv.h"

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

TEST_F(LabelTest, BitmapLabelWithoutItsFontStillShowsEveryDigit) {
    auto l = BitmapLabel::create("1234", "fnt/missing_number.fnt");
    EXPECT_EQ(l->glyphs().size(), 4u);
    EXPECT_GT(l->contentSize().width, 0);
    EXPECT_TRUE(logged("bitmap font not found: fnt/missing_number.fnt"));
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
