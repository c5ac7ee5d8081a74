// The screen walk's text check on small trees: the faults it names, and the texts it lets be.

#include "engine/Label.h"
#include "frame/ColorLabel.h"
#include "support/FrameEnv.h"
#include "support/TextCheck.h"

#include <gtest/gtest.h>

namespace {

// Fixture with a bare root node. Each test hangs its texts under it and then asks for the faults
// of the whole tree at once.
class TextCheckTest : public testsupport::FrameEnv {
protected:
    engine::Node::Ptr root = engine::Node::create();
    // The returned reference stays valid because root holds the label. A box with a width makes
    // the text wrap; the default box sets none.
    engine::Label& add(const std::string& text, engine::Size box = {}) {
        auto l = engine::Label::create(text, "res/normal/font/missing_Bold.ttf", 20, box);
        l->setName("txt");
        root->addChild(l);
        return *l;
    }
    std::vector<std::string> faults() { return testsupport::textFaults(root.get()); }
};

TEST_F(TextCheckTest, TextsThatReadWellHaveNoFault) {
    add("Harbour gate, 12:30");
    add("\xE3\x80\x90\xE6\xB5\xB7\xE5\x86\x9B\xE3\x80\x91\xE3\x80\x81Navy");  // 【海军】、Navy
    add("Sail across the ocean for seven days", {150, 0});                     // wraps between words
    add("\xE6\xB5\xB7\xE5\x86\x9B\xE6\xB8\xAF\xE5\x8F\xA3\xE8\x88\xB9\xE5\x9D\x9E", {45, 0});  // between CJK characters
    add("tab\tstop\nnext line");
    auto block = ColorLabel::create(150, 20, 20);
    // The flag makes this break a wanted one, so the line that ends after "Rules" is no fault.
    block->addString("Rules", "", engine::Colors::White, true);  // a line break asked for
    block->addString("Win the battle across the ocean", "", engine::Colors::White);
    root->addChild(block->layer());
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(TextCheckTest, NamesGlyphsNoFontHasAndLinesThatEndInsideAWord) {
    add("Launch \xF0\x9F\x9A\x80");  // a rocket: no installed font has it
    add("Circumnavigation", {60, 0});
    // "broken " fills bytes 0 to 6, so the character that lacks its third byte starts at 7.
    add("broken \xE6\xB5 byte");
    auto block = ColorLabel::create(60, 20, 20);
    block->addString("Circumnavigation", "", engine::Colors::White);
    root->addChild(block->layer());
    // Hidden texts are not read.
    add("\xF0\x9F\x9A\x80").setVisible(false);

    const std::vector<std::string> f = faults();
    auto count = [&f](const std::string& part) {
        return std::count_if(f.begin(), f.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    // Exactly one, although two labels hold the rocket: the hidden one must not be reported.
    EXPECT_EQ(count("(U+1F680) has no glyph"), 1) << testing::PrintToString(f);
    // The plain label and the colour block hold the same word, so more than one line may match.
    EXPECT_GE(count("\"Circumnavigation\": line 1 ends inside a word"), 1) << testing::PrintToString(f);
    EXPECT_GE(count("carries on a word of"), 1) << testing::PrintToString(f);
    EXPECT_EQ(count("a broken character at byte 7"), 1) << testing::PrintToString(f);
}

}  // namespace
