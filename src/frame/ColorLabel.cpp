#include "frame/ColorLabel.h"

#include "engine/Font.h"
#include "frame/Config.h"
#include "frame/ConfigAtlas.h"
#include "frame/FileManager.h"
#include "frame/LayoutLoader.h"

#include <algorithm>

namespace {

// Bytes of the UTF-8 character that starts at `pos`, so that no piece ends inside a character. A
// broken sequence (a stray continuation byte, a lead byte without its continuation bytes) ends
// before the first byte that does not belong to it, so it never swallows the next character.
size_t charLength(const std::string& text, size_t pos) {
    const auto b = static_cast<unsigned char>(text[pos]);
    const size_t n = std::min<size_t>(b >= 0xF8 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1, text.size() - pos);
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80) return k;
    return n;
}

char32_t codePoint(const std::string& text, size_t pos) {
    const size_t n = charLength(text, pos);
    const auto b = static_cast<unsigned char>(text[pos]);
    if (n == 1) return b;
    char32_t c = b & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3F);
    return c;
}

size_t previousStart(const std::string& text, size_t pos) {
    do --pos;
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80);
    return pos;
}

// A line may break at `pos`: at either end of the text, beside a space or beside a CJK character.
bool breaksAt(const std::string& text, size_t pos) {
    if (pos == 0 || pos >= text.size()) return true;
    if (text[pos - 1] == ' ' || text[pos] == ' ') return true;
    return engine::Font::breaksAnywhere(codePoint(text, previousStart(text, pos))) ||
           engine::Font::breaksAnywhere(codePoint(text, pos));
}

// The last place after `start` and at most `end` where a line may break; `start` when none.
size_t lastBreak(const std::string& text, size_t start, size_t end) {
    for (size_t pos = end; pos > start; pos = previousStart(text, pos))
        if (breaksAt(text, pos)) return pos;
    return start;
}

size_t skipSpaces(const std::string& text, size_t pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos;
}

}  // namespace

ColorLabel::ColorLabel(float width, float height, float fontSize)
    : m_size(width, height), m_fontSize(fontSize) {
    m_layer = engine::Sprite::create();
    m_layer->setContentSize(m_size);
    m_layer->setAnchorPoint({-0.5f, 0.5f});
    m_rt = engine::Node::create();
    m_rt->setPosition(-width / 2, -height / 2);
    m_layer->addChild(m_rt);
    m_pen = {0, height - fontSize / 2 - 5};
}

std::shared_ptr<ColorLabel> ColorLabel::create(float width, float height, float fontSize) {
    return std::make_shared<ColorLabel>(width, height, fontSize);
}

std::shared_ptr<ColorLabel> ColorLabel::centredIn(engine::Node* holder, float w, float h,
                                                  const std::vector<std::pair<std::string, engine::Color3B>>& pieces) {
    auto b = create(w, h, 24);
    const std::string font(Config::RES_FONT_UI_PATH);
    for (const auto& [text, color] : pieces) b->addString(text, font, color);
    if (holder) {
        holder->removeAllChildren();
        b->layer()->setPosition(-b->width() / 2, h / 2);
        holder->addChild(b->layer());
    }
    return b;
}

void ColorLabel::newLine(float lineGap) { m_pen = {0, m_pen.y - (m_fontSize + lineGap)}; }

bool ColorLabel::addString(const std::string& text, const std::string& font, engine::Color3B color, bool eol,
                           float lineGap, std::optional<bool> plain) {
    // A line break in the text starts a new line, as the wrapper would: a run of several lines is
    // laid out line by line from the pen, not as one label centred on the pen's line.
    bool below = false;
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (nl != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        below = addLine(line, font, color, lineGap, plain) || below;
        if (nl == std::string::npos) break;
        // A line the wrapper has just ended needs no second break.
        if (line.empty() || m_pen.x != 0) {
            newLine(lineGap);
            m_newLine = true;
        }
        start = nl + 1;
    }
    if (eol && m_pen.x != 0) newLine(lineGap);
    return below;
}

bool ColorLabel::addLine(const std::string& text, const std::string& font, engine::Color3B color, float lineGap,
                         std::optional<bool> plain) {
    const std::string fontFile = font.empty() ? engine::Font::defaultFontFile() : font;
    const float maxWidth = m_size.width;
    auto widthOf = [&](size_t from, size_t to) {
        return engine::Font::measure(fontFile, m_fontSize, std::string_view(text).substr(from, to - from)).width;
    };
    auto wrap = [&] {
        newLine(lineGap);
        m_newLine = true;
    };
    bool below = false;
    size_t pos = 0;
    while (pos < text.size()) {
        // Grow the piece a character at a time while the pen plus the piece is within the width.
        const size_t start = pos;
        float pieceWidth = 0;
        while (pos < text.size() && m_pen.x + pieceWidth <= maxWidth) {
            pos += charLength(text, pos);
            pieceWidth = widthOf(start, pos);
        }
        if (pos == start) {
            // The pen stands past the width (after pictures): go on from a new line.
            if (m_pen.x > 0) {
                wrap();
                continue;
            }
            pos += charLength(text, pos);
        }
        // The piece ends with the character that carried it past the width, unless that would
        // split a word: then it ends where a line may break (at a space, beside a CJK character),
        // or, when the word does not fit the rest of the line, the word starts the next one. Only a
        // word wider than a whole line is split between letters.
        bool broke = false;
        if (m_pen.x + pieceWidth > maxWidth && !breaksAt(text, pos)) {
            if (const size_t cut = lastBreak(text, start, previousStart(text, pos)); cut > start) {
                pos = cut;
                broke = true;
            } else if (m_pen.x > 0 && breaksAt(text, start)) {
                wrap();
                pos = skipSpaces(text, start);
                continue;
            }
        }
        // A piece that ends its line takes the spaces after it along: the next line opens with
        // the next word.
        const bool endsLine = broke || m_pen.x + widthOf(start, pos) >= maxWidth;
        if (endsLine) pos = skipSpaces(text, pos);
        if (m_newLine) below = true;
        const std::string piece = text.substr(start, pos - start);
        std::shared_ptr<engine::Label> label;
        if (plain)
            label = engine::Label::create(piece, fontFile, m_fontSize);
        else
            label = LayoutLoader::ShadowLabel::create(piece, fontFile, m_fontSize, {}, engine::TextAlign::Left, 3);
        if (start > 0 && m_pen.x == 0) label->setName(kContinuedName);  // the block wrapped inside this text
        m_labels.push_back(label);
        const float w = label->contentSize().width;
        m_width += w;
        label->setColor(color);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(m_pen);
        m_rt->addChild(label);
        m_pen.x += w;
        if (endsLine) wrap();
    }
    return below;
}

namespace {

struct Picture {
    std::shared_ptr<engine::Sprite> sprite;
    float w, h;
};

Picture loadPicture(const std::string& path) {
    auto s = FileManager::loadImg(path).sprite;
    const engine::Size size = s->contentSize();
    return {s, size.width, size.height};
}

}  // namespace

void ColorLabel::addImg(const std::string& path) {
    auto p = loadPicture(path);
    p.sprite->setPosition(m_pen.x + p.w / 2 + 10, m_fontSize / 2 - 5);
    m_rt->addChild(p.sprite);
    m_pen.x += p.w + 15;
    m_width += p.w;
}

void ColorLabel::addImgforJianZhang(const std::string& path) {
    auto p = loadPicture(path);
    p.sprite->setPosition(m_pen.x + p.w / 2 + 10, m_fontSize / 2 - 2);
    m_rt->addChild(p.sprite);
    m_pen.x += p.w + 15;
    m_width += p.w;
}

void ColorLabel::addRenameImg(const std::string& path) {
    auto p = loadPicture(path);
    p.sprite->setPosition(m_pen.x + (p.w - 10) / 2 + 10, m_fontSize / 2 - 5);
    m_rt->addChild(p.sprite);
    m_pen.x += (p.w - 10) + 15;
    m_width += p.w - 10;
}

void ColorLabel::addStarImg(const std::string& path, float scale) {
    auto p = loadPicture(path);
    p.sprite->setScale(scale);
    p.sprite->setPosition(m_pen.x + p.w * scale / 2, m_fontSize / 2 + 3);
    m_rt->addChild(p.sprite);
    m_pen.x += p.w * scale;
    m_width += p.w;
}

void ColorLabel::addExitImg(const std::string& path, float scale) {
    auto p = loadPicture(path);
    p.sprite->setScale(scale);
    p.sprite->setPosition(m_pen.x + p.w * scale / 2, p.h + (p.h - m_fontSize) / 2);
    m_rt->addChild(p.sprite);
    m_pen.x += p.w * scale;
    m_width += p.w + p.w * scale;
}

void ColorLabel::addExitImg_JZ(const std::string& path, float scale) {
    auto p = loadPicture(path);
    p.sprite->setScale(scale);
    p.sprite->setPosition(m_pen.x + p.w * scale / 2, p.h + (p.h - m_fontSize) / 2 - 35);
    m_rt->addChild(p.sprite);
    m_pen.x += p.w * scale;
    m_width += p.w + p.w * scale;
}

namespace GlobalSystem {

std::shared_ptr<ColorLabel> getColorText(float width, float height, float fontSize, const std::string& text,
                                         const std::vector<std::array<int, 3>>& colors) {
    auto block = ColorLabel::create(width, height, fontSize);
    block->layer()->setPosition(0, 0);
    const std::string font(Config::RES_FONT_UI_PATH);
    const engine::Color3B white = engine::Colors::White;
    auto colorOf = [&](size_t run) {
        if (run >= colors.size()) return white;  // more runs than colours: the text stays readable
        auto c = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
        return engine::Color3B{c(colors[run][0]), c(colors[run][1]), c(colors[run][2])};
    };
    size_t pos = 0, run = 0;
    while (pos < text.size()) {
        const size_t open = text.find('#', pos);
        if (open == std::string::npos) {
            block->addString(text.substr(pos), font, white, true);
            break;
        }
        if (open > pos) block->addString(text.substr(pos, open - pos), font, white);
        const size_t start = std::min(open + 7, text.size());  // past "#" and the six colour characters
        const size_t close = text.find('#', start);
        if (close == std::string::npos) {
            // A run left open takes the rest of the text.
            block->addString(text.substr(start), font, colorOf(run), true);
            break;
        }
        block->addString(text.substr(start, close - start), font, colorOf(run), close == text.size() - 1);
        pos = close + 1;
        ++run;
    }
    return block;
}

std::optional<engine::Color3B> hexColour(std::string_view rrggbb) {
    if (rrggbb.size() != 6) return std::nullopt;
    uint8_t v[3] = {};
    for (size_t i = 0; i < 6; ++i) {
        const char c = rrggbb[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v[i / 2] = static_cast<uint8_t>(v[i / 2] * 16 + d);
    }
    return engine::Color3B{v[0], v[1], v[2]};
}

}  // namespace GlobalSystem
