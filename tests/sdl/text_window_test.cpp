// Text as the player reads it in the window (software renderer on a private X server), against the
// in-process stand-in with the sample scenario: a Chinese chat line and name drawn in glyphs of a
// font that has them, and the HUD's VIP level, whose bitmap font is not shipped, drawn as a digit.

#include "HarbourDesktopEnv.h"

#include "engine/Font.h"
#include "engine/Label.h"
#include "harbour/BaseUI.h"
#include "social/ChatOptData.h"
#include "social/ChatPanel.h"
#include "toolkit/List.h"
#include "toolkit/SceneSystem.h"

#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace {

// "【公告】港口、船坞今晚开放" and "林海".
const std::string kChineseLine =
    "\xE3\x80\x90\xE5\x85\xAC\xE5\x91\x8A\xE3\x80\x91\xE6\xB8\xAF\xE5\x8F\xA3\xE3\x80\x81\xE8\x88\xB9\xE5\x9D\x9E"
    "\xE4\xBB\x8A\xE6\x99\x9A\xE5\xBC\x80\xE6\x94\xBE";
const std::string kChineseName = "\xE6\x9E\x97\xE6\xB5\xB7";

class TextWindowTest : public sdltest::HarbourDesktopEnv {
protected:
    TextWindowTest() : HarbourDesktopEnv("velmora-text") {}
    void adjustScenario(standin::Scenario& scenario) override {
        scenario.raw["chat"]["players"].push_back(
            {{"uid", "20006"}, {"name", kChineseName}, {"head", 2}, {"level", 12}, {"power", 1500}, {"online", true}});
        scenario.raw["chat"]["history"]["world"].push_back({{"from", "20006"}, {"content", kChineseLine}});
        scenario.player["viplevel"] = 7;
    }

    // The ink of one character cell of a label's first line: which pixels are light, row by row.
    static std::vector<bool> ink(const sdltest::Picture& p, engine::Label& l, std::size_t begin, std::size_t length) {
        const engine::Label::Line& line = l.lines().front();
        const float x0 = line.offset.x + engine::Font::measure(l.fontFile(), l.drawnFontSize(), line.text.substr(0, begin)).width;
        const float w = engine::Font::measure(l.fontFile(), l.drawnFontSize(), line.text.substr(begin, length)).width;
        std::vector<bool> out;
        for (float y = line.offset.y; y < line.offset.y + l.lineHeight(); y += 1)
            for (float x = x0; x < x0 + w; x += 1) {
                const sdltest::Rgb c = p.at(l.convertToWorldSpace({x, y}));
                out.push_back(std::max({c.r, c.g, c.b}) > 150);
            }
        return out;
    }
    static int count(const std::vector<bool>& v) { return static_cast<int>(std::count(v.begin(), v.end(), true)); }
    static int differing(const std::vector<bool>& a, const std::vector<bool>& b) {
        int n = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
        return n;
    }
};

TEST_F(TextWindowTest, AChineseChatLineIsDrawnInGlyphsOfAFontThatHasThem) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    click(SceneSystem::currentUIAs<BaseUI>()->widget("bottomLeft", "btn_chat/btn_chat"));
    ASSERT_TRUE(playUntil([] { return ChatPanel::instance() != nullptr; }));
    play(15);
    engine::Label *content = nullptr, *name = nullptr;
    for (const auto& shown : ChatPanel::list(ChatOptData::WORLD)->getDisplayItems()) {
        auto* text = toolkit::findWidget<engine::Label>(shown.item->view().get(), "content");
        if (text && text->string() == kChineseLine) {
            content = text;
            name = toolkit::findWidget<engine::Label>(shown.item->view().get(), "name");
        }
    }
    ASSERT_NE(content, nullptr) << "the Chinese line in view";
    ASSERT_NE(name, nullptr);
    ASSERT_NE(name->string().find(kChineseName), std::string::npos) << name->string();
    const sdltest::Picture chat = shot("chat-chinese.png");

    // Every character of the line is drawn by a font that has it.
    std::vector<engine::Font::Run> runs;
    for (engine::Label* l : {content, name})
        for (const engine::Label::Line& line : l->lines()) {
            engine::Font::runs(l->fontFile(), l->drawnFontSize(), line.text, runs);
            for (const engine::Font::Run& r : runs) {
                const std::string piece = line.text.substr(r.begin, r.length);
                for (std::size_t i = 0; i < piece.size();) {
                    const auto lead = static_cast<unsigned char>(piece[i]);
                    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                    Uint32 cp = n == 1 ? lead : lead & (0xFF >> (n + 1));
                    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(piece[i + k]) & 0x3F);
                    EXPECT_TRUE(engine::Font::hasGlyph(r, cp)) << piece.substr(i, n) << " in " << *r.file;
                    i += n;
                }
            }
        }

    // Drawn, and as glyphs: a missing-glyph box looks the same for every character, while "港"
    // and "船" (bytes 12 and 21) differ, and so do the brackets "【" and "】".
    const std::vector<bool> harbour = ink(chat, *content, 12, 3), ship = ink(chat, *content, 21, 3);
    EXPECT_GT(count(harbour), 20);
    EXPECT_GT(count(ship), 20);
    EXPECT_GT(differing(harbour, ship), count(harbour) / 3);
    const std::vector<bool> open = ink(chat, *content, 0, 3), close = ink(chat, *content, 9, 3);
    EXPECT_GT(count(open), 10);
    EXPECT_GT(differing(open, close), count(open) / 3);
}

TEST_F(TextWindowTest, TheVipLevelWithoutItsBitmapFontIsDrawnAsADigit) {
    ASSERT_NO_FATAL_FAILURE(enterHarbour());
    engine::Node* holder = SceneSystem::currentUIAs<BaseUI>()->widget("topLeft", "btn_vip/txt_name");
    ASSERT_NE(holder, nullptr);
    ASSERT_FALSE(holder->children().empty());
    auto* number = dynamic_cast<engine::BitmapLabel*>(holder->children().front().get());
    ASSERT_NE(number, nullptr);
    ASSERT_NE(number->textLabel(), nullptr) << "the font file is not shipped";
    EXPECT_EQ(number->textLabel()->string(), "7");
    const sdltest::Picture hud = shot("hud-vip.png");

    // The digit's strokes, not a filled tile: some of its box is light, most is not.
    engine::Label& l = *number->textLabel();
    const std::vector<bool> seven = ink(hud, l, 0, 1);
    EXPECT_GT(count(seven), 8);
    EXPECT_LT(count(seven), static_cast<int>(seven.size()) / 2);
}

}  // namespace
