// Text metrics from the installed fonts, headless.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <random>
#include <string>
#include <vector>

#include "support/TestEnv.h"
#include "engine/Font.h"
#include "engine/TextureCache.h"
#include "platform/Log.h"

using engine::Font::lineHeight;
using engine::Font::measure;
using engine::Font::wrap;
using Lines = std::vector<std::string>;

namespace {

const std::string kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

class ResFont : public testsupport::TestEnv {
protected:
    std::string font = engine::Font::defaultFontFile();
};

}  // namespace

TEST_F(ResFont, MetricsAreStableAndGrowWithSizeAndText) {
    ASSERT_FALSE(font.empty());
    auto a = measure(font, 20, "Harbour");
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    EXPECT_EQ(measure(font, 20, "Harbour"), a);
    EXPECT_LT(a.width, measure(font, 20, "Harbour gate").width);
    EXPECT_EQ(measure(font, 20, "").width, 0);
    EXPECT_EQ(measure(font, 20, "").height, lineHeight(font, 20));

    // Fractional sizes lie between their neighbours.
    float sizes[] = {12, 12.5f, 13, 24};
    for (int i = 0; i + 1 < 4; ++i) {
        SCOPED_TRACE(sizes[i]);
        EXPECT_LT(measure(font, sizes[i], "WWWWWWWWWWWWWWWWWWWW").width,
                  measure(font, sizes[i + 1], "WWWWWWWWWWWWWWWWWWWW").width);
        EXPECT_LE(lineHeight(font, sizes[i]), lineHeight(font, sizes[i + 1]));
    }
    EXPECT_LT(lineHeight(font, 12), lineHeight(font, 24));
}

TEST_F(ResFont, WrapFollowsTheWidthAndExplicitBreaks) {
    const float w = measure(font, 20, "the quick brown").width;
    struct Case {
        const char* text;
        float width;
        Lines expected;
    };
    const Case cases[] = {
        {"the quick brown fox jumps", w, {"the quick brown", "fox jumps"}},
        {"the quick\nbrown", 1000, {"the quick", "brown"}},
        {"a\r\n\nb\n", 1000, {"a", "", "b", ""}},
        {"  indented", 1000, {"  indented"}},
        {"the quick brown fox", 0, {"the quick brown fox"}},  // no width: explicit breaks only
        {"", 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrap(font, 20, c.text, c.width), c.expected);
    }
}

TEST_F(ResFont, TextWithoutSpacesBreaksBetweenCharacters) {
    const float w = measure(font, 20, "abcd").width;
    Lines lines = wrap(font, 20, "abcdefghij", w);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (auto& l : lines) {
        EXPECT_LE(measure(font, 20, l).width, w) << l;
        EXPECT_FALSE(l.empty());
        joined += l;
    }
    EXPECT_EQ(joined, "abcdefghij");
    // Even a width below one character still makes progress, one character per line.
    EXPECT_EQ(wrap(font, 20, "abc", 1), (Lines{"a", "b", "c"}));

    const float cw = measure(kCjkFont, 18, "你好世界").width;
    EXPECT_GT(cw, 0);
    EXPECT_EQ(wrap(kCjkFont, 18, "你好世界你好世界海", cw), (Lines{"你好世界", "你好世界", "海"}));
    // Mixed text: a latin word stays whole next to characters that break anywhere.
    EXPECT_EQ(wrap(kCjkFont, 18, "海军Navy港口", measure(kCjkFont, 18, "海军Nav").width),
              (Lines{"海军", "Navy港", "口"}));
}

TEST_F(ResFont, MissingFontFallsBackToTheDefaultAndIsLoggedOnce) {
    const std::string missing = "/nonexistent/fonts/Missing.ttf";
    EXPECT_EQ(measure(missing, 20, "Harbour"), measure(font, 20, "Harbour"));
    EXPECT_EQ(lineHeight(missing, 20), lineHeight(font, 20));
    EXPECT_EQ(platform::Log::count("Missing.ttf"), 1);
}

// Widths come from glyph advances; they must be what the shaping engine that draws the text
// makes of it, for plain text, for the font that kerns and for text that needs the engine. A text
// drawn in runs of several fonts is as wide as its runs side by side.
TEST_F(ResFont, MeasuresExactlyAsTheTextIsDrawn) {
    std::vector<std::string> texts = {
        "Harbour", "AVATAR To Ty", "Cell number 17", "x17", "  spaced  out  ", "fi fl ffi", "WWWW",
        "Caf\xC3\xA9 M\xC3\xBCller \xC3\x85ngstr\xC3\xB6m", "\xE6\xB5\xB7\xE5\x86\x9BNavy\xE6\xB8\xAF\xE5\x8F\xA3",
        "e\xCC\x81t\xC3\xA9", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "tab\there", "broken \xE6\xB5 text",
        "\xE2\x82\xAC 100 \xE2\x80\x94 \xE2\x80\x9Cquoted\xE2\x80\x9D"};
    std::mt19937 rng(7);
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,:;-+()%/'!?";
    for (int i = 0; i < 200; ++i) {
        std::string t;
        for (int n = 1 + static_cast<int>(rng() % 40); n > 0; --n) t += alphabet[rng() % alphabet.size()];
        texts.push_back(t);
    }
    std::vector<engine::Font::Run> runs;
    for (const std::string& file : {font, kCjkFont}) {
        for (float size : {12.0f, 12.5f, 18.0f, 20.0f, 26.0f, 33.3f}) {
            for (const std::string& t : texts) {
                SCOPED_TRACE(file + " " + std::to_string(size) + " '" + t + "'");
                engine::Font::runs(file, size, t, runs);
                ASSERT_FALSE(runs.empty());
                std::size_t at = 0;
                float x = 0;
                for (const engine::Font::Run& r : runs) {
                    ASSERT_NE(engine::Font::nativeFont(r), nullptr);
                    EXPECT_EQ(r.begin, at);
                    EXPECT_EQ(r.x, x);
                    int w = 0, h = 0;
                    ASSERT_EQ(TTF_SizeUTF8(engine::Font::nativeFont(r), t.substr(r.begin, r.length).c_str(), &w, &h), 0);
                    EXPECT_EQ(r.width, static_cast<float>(w));
                    at += r.length;
                    x += r.width;
                }
                EXPECT_EQ(at, t.size());
                EXPECT_EQ(measure(file, size, t).width, x);
            }
        }
    }
}

// Sizes that a scale animation or shrinking texts pass through, far more than the store keeps
// open: it holds no more than its bound, and at every size a text measures as SDL_ttf draws it,
// each size a second time after it gave way, so that nothing kept for a closed font answers for
// the one opened in its place.
TEST_F(ResFont, OpenFontsStayBoundedAndEverySizeMeasuresAsItIsDrawn) {
    // It goes through the shaping engine, whose widths are kept per font, in runs of two fonts.
    const std::string text = "e\xCC\x81t\xC3\xA9 \xE6\xB5\xB7\xE6\xB8\xAF";
    std::vector<engine::Font::Run> runs;
    const auto drawnWidth = [&](float size) {
        engine::Font::runs(font, size, text, runs);
        int total = 0;
        for (const engine::Font::Run& r : runs) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(engine::Font::nativeFont(r), text.substr(r.begin, r.length).c_str(), &w, &h) != 0) return -1;
            total += w;
        }
        return total;
    };
    const std::size_t sizes = 3 * engine::Font::kOpenFaceLimit / 2;
    for (std::size_t i = 0; i < 2 * sizes; ++i) {
        const float size = 10 + 0.25f * static_cast<float>(i % sizes);
        SCOPED_TRACE(size);
        const float measured = measure(font, size, text).width;
        EXPECT_EQ(measured, static_cast<float>(drawnWidth(size)));
        ASSERT_LE(engine::Font::openFaces(), engine::Font::kOpenFaceLimit);
    }
}

// Each character is drawn with the first font that has it: the named one, then the installed
// Latin font, then the CJK one; spaces and marks stay with the run they follow.
TEST_F(ResFont, EachRunIsDrawnWithAFontThatHasItsGlyphs) {
    struct Case {
        std::string fontFile, text;
        std::vector<std::pair<std::string, std::string>> runs;  // text, font file
    };
    const std::string missing = "res/normal/font/missing_Bold.ttf";
    const Case cases[] = {
        {font, "Harbour gate", {{"Harbour gate", font}}},
        {missing, "Harbour gate", {{"Harbour gate", font}}},
        {missing, "\xE3\x80\x90\xE6\xB5\xB7\xE5\x86\x9B\xE3\x80\x91\xE3\x80\x81Navy 12",
         {{"\xE3\x80\x90\xE6\xB5\xB7\xE5\x86\x9B\xE3\x80\x91\xE3\x80\x81", kCjkFont}, {"Navy 12", font}}},
        {missing, "Fleet \xE6\xB5\xB7 \xE6\xB8\xAF!", {{"Fleet ", font}, {"\xE6\xB5\xB7 \xE6\xB8\xAF", kCjkFont}, {"!", font}}},
        {missing, "Cafe\xCC\x81 \xE6\xB5\xB7", {{"Cafe\xCC\x81 ", font}, {"\xE6\xB5\xB7", kCjkFont}}},
        // The CJK font has Latin letters too: named, it draws them itself.
        {kCjkFont, "\xE6\xB5\xB7\xE5\x86\x9BNavy", {{"\xE6\xB5\xB7\xE5\x86\x9BNavy", kCjkFont}}},
        // What no font has stays where it stands.
        {missing, "tab\there", {{"tab\there", font}}},
        {missing, "", {{"", font}}},
    };
    std::vector<engine::Font::Run> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontFile + " '" + c.text + "'");
        engine::Font::runs(c.fontFile, 20, c.text, runs);
        std::vector<std::pair<std::string, std::string>> got;
        for (const engine::Font::Run& r : runs) got.emplace_back(c.text.substr(r.begin, r.length), r.file ? *r.file : "");
        EXPECT_EQ(got, c.runs);
    }
    // A named font that opens draws what it has; the installed fonts draw the rest, on its
    // baseline: their tops stand by the difference of the ascents.
    engine::Font::runs(kCjkFont, 20, "\xE6\xB5\xB7 \xE2\x82\xAA", runs);  // a sign the CJK font lacks
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(*runs[1].file, font);
    EXPECT_EQ(runs[1].rise, static_cast<float>(TTF_FontAscent(engine::Font::nativeFont(runs[1])) - TTF_FontAscent(engine::Font::nativeFont(runs[0]))));
    // Wrapping measures by the same runs: a mixed line breaks where its runs' widths say.
    const std::string line = "Fleet \xE6\xB5\xB7\xE6\xB8\xAF";
    const float w = measure(missing, 20, line).width;
    EXPECT_EQ(wrap(missing, 20, line + "\xE5\x8F\xA3", w), (Lines{line, "\xE5\x8F\xA3"}));
}

TEST_F(ResFont, KeptTextsStayBoundedAndTheLeastRecentGiveWay) {
    // A combining accent needs the shaping engine, so these widths are kept.
    auto accented = [](std::size_t i) { return "e\xCC\x81 " + std::to_string(i); };
    engine::Font::clearCache();
    const float first = measure(font, 20, accented(0)).width;
    for (std::size_t i = 1; i < engine::Font::kMetricsCacheLimit + 100; ++i) measure(font, 20, accented(i));
    // Full, not emptied: only the oldest gave way.
    EXPECT_EQ(engine::Font::cachedMetrics(), engine::Font::kMetricsCacheLimit);
    EXPECT_EQ(measure(font, 20, accented(0)).width, first);
    EXPECT_EQ(engine::Font::cachedMetrics(), engine::Font::kMetricsCacheLimit);

    // Plain text keeps nothing per text, however many texts there are.
    engine::Font::clearCache();
    for (std::size_t i = 0; i < 2 * engine::Font::kMetricsCacheLimit; ++i) measure(font, 20, "row " + std::to_string(i));
    EXPECT_EQ(engine::Font::cachedMetrics(), 0u);
    EXPECT_EQ(wrap(font, 20, "the quick brown fox", measure(font, 20, "the quick brown").width),
              (Lines{"the quick brown", "fox"}));
    EXPECT_EQ(engine::Font::cachedMetrics(), 0u);
}

TEST_F(ResFont, CachedMetricsKeepToTheirKeyAndStayBoundedOrCleared) {
    // One text, two widths, then one width, two sizes: no result stands in for another.
    const float w = measure(font, 20, "the quick brown").width;
    EXPECT_EQ(wrap(font, 20, "the quick brown fox", 1000), (Lines{"the quick brown fox"}));
    EXPECT_EQ(wrap(font, 20, "the quick brown fox", w), (Lines{"the quick brown", "fox"}));
    EXPECT_GT(wrap(font, 40, "the quick brown fox", w).size(), 2u);
    EXPECT_LT(measure(font, 20, "Harbour").width, measure(font, 40, "Harbour").width);

    // A name the search paths now map to another file measures as that file once cleared.
    std::string target = font;
    engine::TextureCache::instance().setPathResolver([&](const std::string& p) { return p == "ui.ttf" ? target : ""; });
    const auto latin = measure("ui.ttf", 18, "海军");
    EXPECT_EQ(latin, measure(font, 18, "海军"));
    target = kCjkFont;
    engine::Font::clearCache();
    EXPECT_EQ(measure("ui.ttf", 18, "海军"), measure(kCjkFont, 18, "海军"));
    EXPECT_NE(measure("ui.ttf", 18, "海军"), latin);
    engine::TextureCache::instance().setPathResolver(nullptr);

    for (std::size_t i = 0; i < engine::Font::kMetricsCacheLimit + 10; ++i) measure(font, 20, std::to_string(i));
    EXPECT_LT(engine::Font::cachedMetrics(), engine::Font::kMetricsCacheLimit);
    EXPECT_EQ(measure(font, 20, "Harbour"), measure(font, 20, "Harbour"));
    engine::Font::clearCache();
    EXPECT_EQ(engine::Font::cachedMetrics(), 0u);
}
