// Coloured text blocks: the pen, wrapping by measured width, pictures inline, and the markup of
// getColorText.

#include "engine/Font.h"
#include "engine/SpriteFrameCache.h"
#include "frame/ColorLabel.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"
#include "support/FrameEnv.h"

#include <gtest/gtest.h>

namespace {

using engine::Colors::Red;
using engine::Colors::White;

class ColorLabelTest : public testsupport::FrameEnv {
protected:
    void SetUp() override {
        FrameEnv::SetUp();
        FileManager::load();
    }
    static float textWidth(const std::string& s, float size = 18) {
        return engine::Font::measure(engine::Font::defaultFontFile(), size, s).width;
    }
    static void addFrame(const std::string& name, float w, float h) {
        auto f = std::make_shared<engine::SpriteFrame>();
        f->name = name;
        f->rect = {0, 0, w, h};
        f->originalSize = {w, h};
        f->texture = std::make_shared<engine::Texture>();
        engine::SpriteFrameCache::instance().addSpriteFrame(f);
    }
    // A label's left end and vertical centre in world space.
    static engine::Vec2 start(engine::Label& l) { return l.convertToWorldSpace({0, l.contentSize().height / 2}); }
};

TEST_F(ColorLabelTest, TextThatFitsIsOneLabelOnTheFirstLine) {
    auto block = ColorLabel::create(480, 20, 18);
    block->layer()->setPosition(100, 300);
    EXPECT_EQ(block->mPoint(), engine::Vec2(0, 6));  // 14 below the top edge of a 20 high block
    EXPECT_FALSE(block->addString("Hello", "", Red));
    ASSERT_EQ(block->labelList().size(), 1u);
    auto& label = *block->labelList()[0];
    EXPECT_EQ(label.color(), Red);
    EXPECT_NE(dynamic_cast<LayoutLoader::ShadowLabel*>(&label), nullptr);
    EXPECT_NEAR(start(label).x, 100, 1e-3);
    EXPECT_NEAR(start(label).y, 300 - 14, 1e-3);
    EXPECT_NEAR(block->mPoint().x, textWidth("Hello"), 1e-3);
    EXPECT_NEAR(block->width(), textWidth("Hello"), 1e-3);
    EXPECT_FALSE(block->isNewLine());
}

TEST_F(ColorLabelTest, LongTextWrapsAtTheMeasuredWidth) {
    const std::string text = "Mixed colours run across the block and wrap onto the next line below it";
    const float blockWidth = textWidth(text) * 0.6f;
    auto block = ColorLabel::create(blockWidth, 20, 18);
    EXPECT_TRUE(block->addString(text, "", Red));
    ASSERT_EQ(block->labelList().size(), 2u);
    auto& first = *block->labelList()[0];
    auto& second = *block->labelList()[1];
    EXPECT_EQ(first.string() + second.string(), text);
    // The first piece ends between words, as much of the text as fits.
    EXPECT_EQ(first.string().back(), ' ');
    EXPECT_LE(textWidth(first.string().substr(0, first.string().size() - 1)), blockWidth);
    EXPECT_GT(textWidth(first.string() + second.string().substr(0, second.string().find(' '))), blockWidth);
    EXPECT_NEAR(second.position().y, first.position().y - 23, 1e-3);  // 18 + 5
    EXPECT_FLOAT_EQ(second.position().x, 0);
    EXPECT_TRUE(block->isNewLine());
    EXPECT_NEAR(block->width(), first.contentSize().width + second.contentSize().width, 1e-3);

    auto gap = ColorLabel::create(blockWidth, 20, 18);
    gap->addString(text, "", Red, false, 14);
    EXPECT_NEAR(gap->labelList()[1]->position().y, gap->labelList()[0]->position().y - 32, 1e-3);
}

TEST_F(ColorLabelTest, EdgesOfAppending) {
    auto block = ColorLabel::create(480, 20, 18);
    EXPECT_FALSE(block->addString("", "", Red, true));  // nothing placed, no empty line
    EXPECT_TRUE(block->labelList().empty());
    EXPECT_EQ(block->mPoint(), engine::Vec2(0, 6));

    block->addString("abc", "", Red, false, 5, false);  // a plain flag of false is still plain
    EXPECT_EQ(dynamic_cast<LayoutLoader::ShadowLabel*>(block->labelList()[0].get()), nullptr);
    block->addString("d", "", Red, true);
    EXPECT_EQ(block->mPoint(), engine::Vec2(0, 6 - 23));
    EXPECT_FALSE(block->isNewLine());  // a line break asked for is no wrap

    // Multi-byte characters are never split.
    auto narrow = ColorLabel::create(textWidth("中文") , 20, 18);
    narrow->addString("中文字符·测试", "", Red);
    std::string joined;
    for (auto& l : narrow->labelList()) {
        ASSERT_FALSE(l->string().empty());
        EXPECT_NE(static_cast<unsigned char>(l->string()[0]) & 0xC0, 0x80) << "piece starts inside a character";
        joined += l->string();
    }
    EXPECT_GT(narrow->labelList().size(), 1u);
    EXPECT_EQ(joined, "中文字符·测试");
}

// A text of several lines (a letter, a declaration) is laid out line by line from the pen: its first
// line on the block's first line, each next one a line lower at the left edge, as a wrapped line
// would be; a blank line keeps its place and the text after the last break follows on the pen.
TEST_F(ColorLabelTest, LineBreaksInATextStartNewLines) {
    auto block = ColorLabel::create(480, 50, 18);
    block->layer()->setPosition(100, 300);
    std::string letter;
    for (int i = 0; i < 400; ++i) letter += "row " + std::to_string(i) + "\n";
    EXPECT_TRUE(block->addString("Dear captain,\r\n\n" + letter + "yours", "", White));
    const auto& labels = block->labelList();
    ASSERT_EQ(labels.size(), 402u);
    EXPECT_EQ(labels[0]->string(), "Dear captain,");
    EXPECT_NEAR(start(*labels[0]).y, 300 - 14, 1e-3) << "the first line starts at the top";
    EXPECT_EQ(labels[1]->string(), "row 0");
    EXPECT_NEAR(start(*labels[1]).y, 300 - 14 - 2 * 23, 1e-3) << "a blank line between";
    for (std::size_t i = 1; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->lines().size(), 1u) << i;
        EXPECT_NEAR(start(*labels[i]).x, 100, 1e-3) << i;
        if (i > 1) {
            EXPECT_NEAR(start(*labels[i - 1]).y - start(*labels[i]).y, 23, 1e-3) << i;
        }
    }
    EXPECT_EQ(labels.back()->string(), "yours");
    EXPECT_NEAR(block->mPoint().x, textWidth("yours"), 1e-3);
    EXPECT_TRUE(block->isNewLine());

    // A break right after a line that filled the width adds no empty line.
    auto full = ColorLabel::create(textWidth("abc"), 20, 18);
    full->addString("abc\nd", "", White);
    ASSERT_EQ(full->labelList().size(), 2u);
    EXPECT_NEAR(start(*full->labelList()[0]).y - start(*full->labelList()[1]).y, 23, 1e-3);
}

// Lines break between words and between CJK characters: a word that does not fit the rest of the
// line, whether in the same text or the next one appended, starts the next line whole.
TEST_F(ColorLabelTest, LinesBreakBetweenWordsNeverInsideOne) {
    auto pieces = [](ColorLabel& b) {
        std::vector<std::string> out;
        for (auto& l : b.labelList()) out.push_back(l->string());
        return out;
    };
    const float w = textWidth("Sail across the oc");
    auto block = ColorLabel::create(w, 20, 18);
    block->addString("Sail across the ocean for seven days", "", White);
    for (auto& l : block->labelList()) EXPECT_LE(textWidth(l->string().substr(0, l->string().find_last_not_of(' ') + 1)), w);
    EXPECT_EQ(pieces(*block), (std::vector<std::string>{"Sail across the ", "ocean for seven ", "days"}));

    // The next run does not fit behind the pen: it begins the next line.
    auto runs = ColorLabel::create(textWidth("Ends in 3 da"), 20, 18);
    EXPECT_FALSE(runs->addString("Ends in 3", "", White));
    EXPECT_TRUE(runs->addString(" days", "", Red));
    ASSERT_EQ(pieces(*runs), (std::vector<std::string>{"Ends in 3", " ", "days"}));
    EXPECT_FLOAT_EQ(runs->labelList()[2]->position().x, 0);
    EXPECT_LT(runs->labelList()[2]->position().y, runs->labelList()[0]->position().y);

    // CJK text breaks between any two characters: the one that carries a line past the width
    // stays on it, as with a word that ends there.
    const std::string cjk = "\xE6\xB5\xB7\xE5\x86\x9B\xE6\xB8\xAF\xE5\x8F\xA3\xE8\x88\xB9\xE5\x9D\x9E";
    auto narrow = ColorLabel::create(textWidth(cjk.substr(0, 9)) + 1, 20, 18);
    narrow->addString(cjk, "", White);
    EXPECT_EQ(pieces(*narrow), (std::vector<std::string>{cjk.substr(0, 12), cjk.substr(12)}));
    auto ending = ColorLabel::create(textWidth("Trade them here") + 1, 20, 18);  // the "." goes past
    ending->addString("Trade them here. Then sail", "", White);
    EXPECT_EQ(pieces(*ending), (std::vector<std::string>{"Trade them here. ", "Then sail"}));

    // A word longer than a whole line is the one thing split between letters.
    auto tiny = ColorLabel::create(textWidth("Circum"), 20, 18);
    tiny->addString("Circumnavigation", "", White);
    std::string joined;
    for (auto& p : pieces(*tiny)) joined += p;
    EXPECT_EQ(joined, "Circumnavigation");
    EXPECT_GT(tiny->labelList().size(), 1u);
}

TEST_F(ColorLabelTest, PicturesSitInlineAndMoveThePen) {
    addFrame("arrow.png", 30, 16);
    addFrame("star.png", 40, 40);
    auto block = ColorLabel::create(480, 40, 18);
    block->addString("Lv", "", White);
    const float penBefore = block->mPoint().x;
    block->addImg("ui_common/arrow.png");
    ASSERT_EQ(block->rt()->childrenCount(), 2u);
    auto& arrow = *block->rt()->children()[1];
    EXPECT_NEAR(arrow.position().x, penBefore + 15 + 10, 1e-3);
    EXPECT_FLOAT_EQ(arrow.position().y, 18.0f / 2 - 5);
    EXPECT_NEAR(block->mPoint().x, penBefore + 45, 1e-3);
    block->addString("2", "", White);
    EXPECT_NEAR(block->labelList()[1]->position().x, penBefore + 45, 1e-3);

    const float w = block->width(), pen = block->mPoint().x;
    block->addStarImg("ui_common/star.png", 0.5f);
    EXPECT_NEAR(block->mPoint().x, pen + 20, 1e-3);
    EXPECT_NEAR(block->width(), w + 40, 1e-3);
}

TEST_F(ColorLabelTest, TextAfterPicturesPastTheWidthStartsANewLine) {
    addFrame("wide.png", 100, 10);
    auto block = ColorLabel::create(90, 20, 18);
    block->addImg("wide.png");
    EXPECT_TRUE(block->addString("x", "", White));
    EXPECT_FLOAT_EQ(block->labelList()[0]->position().x, 0);
}

TEST_F(ColorLabelTest, ColorTextRunsTakeTheirColoursInOrder) {
    auto block = GlobalSystem::getColorText(480, 20, 18, "a#FF0000b#c", {{255, 0, 0}});
    ASSERT_EQ(block->labelList().size(), 3u);
    EXPECT_EQ(block->layer()->position(), engine::Vec2(0, 0));
    const std::vector<std::pair<std::string, engine::Color3B>> want = {{"a", White}, {"b", Red}, {"c", White}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(block->labelList()[i]->string(), want[i].first);
        EXPECT_EQ(block->labelList()[i]->color(), want[i].second);
    }
    EXPECT_EQ(block->mPoint(), engine::Vec2(0, 6 - 23));  // line break after the last piece

    auto leading = GlobalSystem::getColorText(480, 20, 18, "#FFDE00Glory# holds the port", {{255, 222, 0}, {1, 2, 3}});
    ASSERT_EQ(leading->labelList().size(), 2u);
    EXPECT_EQ(leading->labelList()[0]->string(), "Glory");
    EXPECT_EQ(leading->labelList()[0]->color(), (engine::Color3B{255, 222, 0}));
}

TEST_F(ColorLabelTest, BlocksKeepTheirOwnState) {
    auto a = ColorLabel::create(480, 20, 18);
    auto b = ColorLabel::create(480, 20, 18);
    a->addString("one", "", White);
    b->addString("three", "", White);
    b->addString("four", "", White);
    EXPECT_EQ(a->labelList().size(), 1u);
    EXPECT_EQ(b->labelList().size(), 2u);
    EXPECT_NEAR(a->width(), textWidth("one"), 1e-3);
}

}  // namespace
