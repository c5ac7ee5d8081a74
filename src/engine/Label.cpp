/*
 * Turns a string into placed pieces: lines with offsets for a Label, sprite frames with positions
 * for a BitmapLabel. A Label's setters store their value and run layout() at once, which first
 * settles the line breaks and the drawn size, then measures each line, and last places the lines
 * in the box. When shrinking is on, helpers try smaller sizes and, where the result would be too
 * small to read, wrap again between words. A BitmapLabel reads its glyph table through loadFnt(),
 * whose cache all such labels share, and hands its text to a child Label when the font file cannot
 * be opened.
 */
#include "engine/Label.h"

#include "engine/Font.h"
#include "engine/TextureCache.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <unordered_map>

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

// Fields are filled in directly and layout() runs once at the end, instead of once per setter. An
// empty font name takes the default font, and a size of zero or less becomes 24.
std::shared_ptr<Label> Label::create(const std::string& text, const std::string& fontFile, float fontSize, Size box,
                                     TextAlign align, VerticalAlign valign) {
    auto l = std::make_shared<Label>();
    l->m_text = text;
    l->m_font = fontFile.empty() ? Font::defaultFontFile() : fontFile;
    l->m_size = fontSize > 0 ? fontSize : 24;
    l->m_box = box;
    l->m_align = align;
    l->m_valign = valign;
    l->layout();
    return l;
}

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    layout();
}

// There is no early return for an unchanged name: the call lays out again, which matters when the
// name has come to stand for another file after Font::clearCache().
void Label::setFontFile(const std::string& file) {
    m_font = file.empty() ? Font::defaultFontFile() : file;
    layout();
}

void Label::setFontSize(float size) {
    // A size of zero or less is ignored and the old one stays, unlike in create(), which
    // substitutes a default.
    if (size <= 0 || size == m_size) return;
    m_size = size;
    layout();
}

void Label::setAlignment(TextAlign a) {
    m_align = a;
    layout();
}

void Label::setVerticalAlignment(VerticalAlign a) {
    m_valign = a;
    layout();
}

void Label::setDimensions(Size box) {
    m_box = box;
    layout();
}

void Label::setShrinkToWidth(float width) {
    // Zero means that shrinking is off. Negative widths are brought to zero before the comparison,
    // so passing one while shrinking is off does not cause a new layout.
    width = width > 0 ? width : 0;
    if (width == m_shrinkWidth) return;
    m_shrinkWidth = width;
    layout();
}

namespace {

// Gives at least one line: an empty text yields one empty string, and "a\n" yields "a" and "". On
// the last piece nl is npos, so substr takes all that is left.
std::vector<std::string> explicitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string_view rest = text;
    for (;;) {
        auto nl = rest.find('\n');
        out.emplace_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        rest.remove_prefix(nl + 1);
    }
    return out;
}

// A letter or digit of a script that spaces its words (Latin with its accented letters).
bool wordCharacter(std::string_view s, std::size_t at) {
    // The unsigned type matters: as a negative char, a byte of a multi-byte character would pass
    // the test below and give isalnum an invalid argument.
    const auto b = static_cast<unsigned char>(s[at]);
    if (b < 0x80) return std::isalnum(b) != 0;
    // The two-byte letters of Latin-1 and Latin Extended-A/B (U+00C0 to U+024F).
    if (at + 1 >= s.size() || b < 0xC3 || b > 0xC9) return false;
    // Joins the low five bits of the first byte with the low six of the second: C3 A9 gives 0xC0 |
    // 0x29 = 0xE9, which is é.
    const char32_t c = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[at + 1]) & 0x3F);
    // The multiplication and division signs lie in the middle of the accented letters, but are not
    // letters.
    return c != 0xD7 && c != 0xF7;
}

// Steps back to the first byte of the character before `at`, passing UTF-8 continuation bytes
// (10xxxxxx). `at` must be above zero, since the first step is taken unchecked; breaksAWord()
// calls it only after a non-empty line.
std::size_t previousCharacter(std::string_view s, std::size_t at) {
    do --at;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80);
    return at;
}

// Whether the wrapped lines of `text` split a word between two of them.
bool breaksAWord(std::string_view text, const std::vector<std::string>& lines) {
    // Follows the lines through the original text, as wrapping drops the spaces and newlines at
    // breaks. "Hello" wrapped as "Hel" and "lo" stops at pos 3 with letters on both sides, so a
    // word is split; a break after a hyphen or between CJK characters is not.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        while (pos < text.size() && text[pos] == ' ') ++pos;
        if (text.compare(pos, lines[i].size(), lines[i]) != 0) return false;  // not a wrap of this text
        pos += lines[i].size();
        if (pos >= text.size()) break;
        if (text[pos] == '\n' || text[pos] == '\r' || text[pos] == ' ' || lines[i].empty()) {
            while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\r')) ++pos;
            // Takes one newline only, so that a blank line in the text is matched by its own empty
            // entry in `lines`.
            if (pos < text.size() && text[pos] == '\n') ++pos;
            continue;
        }
        if (wordCharacter(text, previousCharacter(text, pos)) && wordCharacter(text, pos)) return true;
    }
    return false;
}

// The largest size up to `size` at which the lines fit the width and height.
float fittingSize(const std::string& font, float size, const std::vector<std::string>& lines, float width,
                  float height) {
    auto fits = [&](float s) {
        float widest = 0;
        for (const std::string& l : lines) widest = std::max(widest, Font::measure(font, s, l).width);
        return widest <= width && Font::lineHeight(font, s) * static_cast<float>(lines.size()) <= height;
    };
    if (fits(size)) return size;
    // Widths grow with the size but not in strict proportion (glyph boxes are whole pixels):
    // from the proportional guess, step down until it fits.
    float widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, Font::measure(font, size, l).width);
    const float tall = Font::lineHeight(font, size) * static_cast<float>(lines.size());
    // The tighter of the two ratios decides: at size 20, a widest line of 200 in a width of 100
    // gives a guess of 10. An infinite height leaves the width alone to decide.
    float s = size * std::min(widest > 0 ? width / widest : 1.0f, tall > 0 ? height / tall : 1.0f);
    // The search ends here even if the lines still do not fit.
    constexpr float kSmallest = 4;
    s = std::clamp(s, kSmallest, size);
    while (s > kSmallest && !fits(s)) s = std::max(kSmallest, s * 0.97f);
    return s;
}

// Lines broken at spaces only: a word wider than the width stands on a line of its own, running
// over it.
std::vector<std::string> betweenWords(const std::string& font, float size, const std::string& text, float width) {
    std::vector<std::string> out;
    for (const std::string& line : explicitLines(text)) {
        std::string cur;
        std::size_t at = 0;
        while (at <= line.size()) {
            std::size_t space = line.find(' ', at);
            if (space == std::string::npos) space = line.size();
            const std::string word = line.substr(at, space - at);
            at = space + 1;
            // Empty words come from leading, trailing or repeated spaces. Skipping them means a
            // run of spaces becomes the single space put in by the join.
            if (word.empty()) continue;
            // The joined line is measured whole, so the space and any kerning are counted. A word
            // that starts a line is taken without measuring, which is how an overlong one gets its
            // own line.
            const std::string joined = cur.empty() ? word : cur + " " + word;
            if (cur.empty() || Font::measure(font, size, joined).width <= width) {
                cur = joined;
            } else {
                out.push_back(std::move(cur));
                cur = word;
            }
        }
        // Runs for a blank line too, which keeps it as an empty entry.
        out.push_back(std::move(cur));
    }
    return out;
}

// Below this a shrunk caption cannot be read: it wraps instead.
constexpr float kReadableSize = 11;

// The size of a caption that would shrink below the readable size: the largest size from that
// one up at which its lines, broken between words, fit the width and height; where none does,
// the readable size, its lines running over the box. `lines` gets the lines.
float wrappedReadably(const std::string& font, float size, const std::string& text, float width, float height,
                      std::vector<std::string>& lines) {
    // A label set smaller than the readable size keeps its own size as the limit. At 10.5 the loop
    // below starts at 10, under the limit, so it does not run and the text is wrapped at 10.5.
    const float smallest = std::min(kReadableSize, size);
    auto wrapped = [&](float s) {
        std::vector<std::string> out = Font::wrap(font, s, text, width);
        return breaksAWord(text, out) ? betweenWords(font, s, text, width) : out;
    };
    // Tries whole sizes only: from 20.5 it goes 20, 19 and so on down to 11.
    for (float s = std::floor(size); s >= smallest; s -= 1) {
        std::vector<std::string> out = wrapped(s);
        // Lines from betweenWords() can exceed the width, so the widest is checked again; the size
        // keeps falling until the longest word fits as well.
        float widest = 0;
        for (const std::string& l : out) widest = std::max(widest, Font::measure(font, s, l).width);
        if (widest <= width && Font::lineHeight(font, s) * static_cast<float>(out.size()) <= height) {
            lines = std::move(out);
            return s;
        }
    }
    lines = wrapped(smallest);
    return smallest;
}

}  // namespace

void Label::layout() {
    if (m_font.empty()) m_font = Font::defaultFontFile();
    std::vector<std::string> texts;
    m_drawnSize = m_size;
    if (m_text.empty()) {
        // Nothing to measure: a label is often styled before its text is set.
    } else if (m_shrinkWidth > 0) {
        // With both a box width and a shrink width set, the narrower one limits the text.
        const float width = m_box.width > 0 ? std::min(m_box.width, m_shrinkWidth) : m_shrinkWidth;
        // A box tall enough for the wrapped text keeps it wrapped at the full size.
        if (m_box.height > 0) {
            texts = Font::wrap(m_font, m_size, m_text, width);
            if (Font::lineHeight(m_font, m_size) * static_cast<float>(texts.size()) > m_box.height ||
                breaksAWord(m_text, texts))
                texts.clear();
        }
        // Empty here means that there is no box height, or that the full-size wrap was too tall or
        // split a word. The explicit lines are then shrunk without wrapping, and wrapped only if
        // that ends below the readable size.
        if (texts.empty()) {
            texts = explicitLines(m_text);
            const float height = m_box.height > 0 ? m_box.height : std::numeric_limits<float>::infinity();
            m_drawnSize = fittingSize(m_font, m_size, texts, width, height);
            if (m_drawnSize < std::min(kReadableSize, m_size))
                m_drawnSize = wrappedReadably(m_font, m_size, m_text, width, height, texts);
        }
    } else if (m_box.width > 0) {
        texts = Font::wrap(m_font, m_size, m_text, m_box.width);
    } else {
        texts = explicitLines(m_text);
    }
    // An empty text still gets one empty line, so a label without a box keeps the height of a
    // line.
    if (texts.empty()) texts.emplace_back();

    const float lh = Font::lineHeight(m_font, m_drawnSize);
    m_lineHeight = lh;
    m_lines.clear();
    float widest = 0;
    for (auto& t : texts) {
        Line l;
        // Must come before the move below, which leaves t without its text.
        l.width = t.empty() ? 0 : Font::measure(m_font, m_drawnSize, t).width;
        l.text = std::move(t);
        widest = std::max(widest, l.width);
        m_lines.push_back(std::move(l));
    }
    const float total = lh * static_cast<float>(m_lines.size());
    m_textSize = {m_text.empty() ? 0 : widest, m_text.empty() ? 0 : total};

    // A box dimension of zero follows the text: the widest line for the width, all lines together
    // for the height.
    const float boxW = m_box.width > 0 ? m_box.width : widest;
    const float boxH = m_box.height > 0 ? m_box.height : total;
    // The y of the text's upper edge, counted from the bottom of the box. With a box height of 100
    // and 40 of text it is 100 for Top, 70 for Center and 40 for Bottom. Centred text taller than
    // the box runs over equally above and below.
    float top = total;
    if (m_box.height > 0) {
        switch (m_valign) {
            case VerticalAlign::Top: top = boxH; break;
            case VerticalAlign::Center: top = (boxH + total) / 2; break;
            case VerticalAlign::Bottom: top = total; break;
        }
    }
    for (size_t i = 0; i < m_lines.size(); ++i) {
        auto& l = m_lines[i];
        float x = 0;
        if (m_align == TextAlign::Center) x = (boxW - l.width) / 2;
        if (m_align == TextAlign::Right) x = boxW - l.width;
        // The offset is the line's lower left corner, hence i + 1: with top at 70 and a line
        // height of 20, the lines sit at 50 and 30. A line wider than the box gets a negative x
        // when centred or right-aligned.
        l.offset = {x, top - lh * static_cast<float>(i + 1)};
    }
    setContentSize({boxW, boxH});
}

// --- bitmap fonts -------------------------------------------------------------------------------
namespace {

// One glyph's area in the texture and its placing: yoffset counts down from the top of the line,
// and xadvance moves the pen to the next glyph.
struct FntGlyph {
    Rect rect;
    float xoffset = 0, yoffset = 0, xadvance = 0;
};

// What loadFnt() keeps per font file, with glyphs keyed by character id. `ok` tells only that the
// file could be opened; the glyph table may still be empty.
struct FntData {
    float lineHeight = 0;
    float base = 0;
    TexturePtr texture;
    std::map<uint32_t, FntGlyph> glyphs;
    bool ok = false;
};

// Value of `key=` in a line of the text format; strips quotes.
std::string field(const std::string& line, const std::string& key) {
    // The leading space, also put before the line, makes the key match as a whole word: "x" is not
    // found inside another key that ends in x.
    const std::string k = " " + key + "=";
    auto p = (" " + line).find(k);
    if (p == std::string::npos) return {};
    // The added space shifts positions by one. In "char id=65" the key "id" is found at 5 of the
    // padded string, and 5 + 4 - 1 = 8 is where 65 starts in the line.
    p += k.size() - 1;  // index in line
    std::string v;
    if (p < line.size() && line[p] == '"') {
        auto e = line.find('"', p + 1);
        v = line.substr(p + 1, e == std::string::npos ? std::string::npos : e - p - 1);
    } else {
        auto e = line.find(' ', p);
        v = line.substr(p, e == std::string::npos ? std::string::npos : e - p);
    }
    return v;
}

// std::stof throws on text that does not start with a number and on values out of range; both
// count as 0 here, as does a missing field.
float num(const std::string& s) {
    try {
        return s.empty() ? 0 : std::stof(s);
    } catch (...) {
        return 0;
    }
}

std::shared_ptr<FntData> loadFnt(const std::string& file) {
    // Keyed by the name as given. A file that could not be opened is remembered too, so it is
    // looked for and logged once per name.
    static std::unordered_map<std::string, std::shared_ptr<FntData>> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    auto data = std::make_shared<FntData>();
    const std::string path = TextureCache::instance().fullPath(file);
    std::ifstream in(path);
    if (!in) {
        platform::Log::writef("engine: bitmap font not found: {}", file);
    } else {
        std::string line, page;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // rfind with position 0 tests the start of the line only. The space after each tag
            // matters: it keeps the "chars count=" line from being read as a "char" entry.
            if (line.rfind("common ", 0) == 0) {
                data->lineHeight = num(field(line, "lineHeight"));
                data->base = num(field(line, "base"));
            } else if (line.rfind("page ", 0) == 0 && page.empty()) {
                // The first page named is the one used; glyph rectangles are all taken from its
                // texture.
                page = field(line, "file");
            } else if (line.rfind("char ", 0) == 0) {
                FntGlyph g;
                g.rect = {num(field(line, "x")), num(field(line, "y")), num(field(line, "width")),
                          num(field(line, "height"))};
                g.xoffset = num(field(line, "xoffset"));
                g.yoffset = num(field(line, "yoffset"));
                g.xadvance = num(field(line, "xadvance"));
                data->glyphs[static_cast<uint32_t>(num(field(line, "id")))] = g;
            }
        }
        auto slash = file.find_last_of('/');
        const std::string dir = slash == std::string::npos ? "" : file.substr(0, slash + 1);
        // The page name is relative to the font file: "fonts/a.fnt" with page "a.png" loads
        // "fonts/a.png".
        data->texture = TextureCache::instance().addImage(dir + page);
        data->ok = true;
    }
    cache[file] = data;
    return data;
}

}  // namespace

BitmapLabel::BitmapLabel() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<BitmapLabel> BitmapLabel::create(const std::string& text, const std::string& fntFile) {
    auto l = std::make_shared<BitmapLabel>();
    l->m_text = text;
    l->m_file = fntFile;
    l->layout();
    return l;
}

void BitmapLabel::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    layout();
}

void BitmapLabel::layout() {
    auto data = loadFnt(m_file);
    m_glyphs.clear();
    if (!data->ok) {
        // Without the font file the text is drawn by a label of the installed fonts, tinted and
        // faded with this node.
        if (!m_textLabel) {
            m_textLabel = Label::create("", "", kTextSize);
            m_textLabel->setAnchorPoint({0, 0});
            addChild(m_textLabel);
            setCascadeColorEnabled(true);
            setCascadeOpacityEnabled(true);
        }
        m_textLabel->setString(m_text);
        // An empty Label still has the height of one line, so the size is set to zero here to
        // match the bitmap case.
        setContentSize(m_text.empty() ? Size{} : m_textLabel->contentSize());
        return;
    }
    // A character the font lacks takes a placeholder box, so the number still shows.
    const float lh = data->lineHeight > 0 ? data->lineHeight : 32;
    float x = 0;
    // Looks up one byte at a time; being unsigned, the bytes match glyph ids from 0 to 255.
    for (unsigned char ch : m_text) {
        auto it = data->glyphs.find(ch);
        if (it != data->glyphs.end()) {
            const FntGlyph& g = it->second;
            auto f = std::make_shared<SpriteFrame>();
            f->name = m_file + ":" + std::string(1, static_cast<char>(ch));
            f->texture = data->texture;
            f->rect = g.rect;
            f->originalSize = g.rect.size;
            f->placeholder = !data->texture || data->texture->placeholder;
            // Converts from y down to y up: with a line height of 32, a yoffset of 4 and a glyph
            // 20 high, the glyph's lower edge lies at 8.
            m_glyphs.push_back({f, {x + g.xoffset, lh - g.yoffset - g.rect.size.height}});
            x += g.xadvance;
        } else {
            // A placeholder is as tall as the line and also advances the pen by its width: 19.2
            // for a line height of 32.
            const float w = lh * 0.6f;
            auto f = std::make_shared<SpriteFrame>();
            f->name = std::string(1, static_cast<char>(ch));
            f->texture = TextureCache::placeholder(f->name, {w, lh});
            f->rect = {0, 0, w, lh};
            f->originalSize = {w, lh};
            f->placeholder = true;
            m_glyphs.push_back({f, {x, 0}});
            x += w;
        }
    }
    // The width is the sum of the advances, so a last glyph drawn past its advance extends beyond
    // the content size.
    setContentSize({x, m_text.empty() ? 0 : lh});
}

}  // namespace engine
