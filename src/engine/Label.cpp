#include "engine/Label.h"

#include "engine/Font.h"
#include "engine/TextureCache.h"
#include "platform/Log.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace engine {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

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

void Label::setFontFile(const std::string& file) {
    m_font = file.empty() ? Font::defaultFontFile() : file;
    layout();
}

void Label::setFontSize(float size) {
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

void Label::layout() {
    if (m_font.empty()) m_font = Font::defaultFontFile();
    std::vector<std::string> texts;
    if (m_text.empty()) {
        // Nothing to measure: a label is often styled before its text is set.
    } else if (m_box.width > 0) {
        texts = Font::wrap(m_font, m_size, m_text, m_box.width);
    } else {
        std::string_view rest = m_text;
        for (;;) {
            auto nl = rest.find('\n');
            texts.emplace_back(rest.substr(0, nl));
            if (nl == std::string_view::npos) break;
            rest.remove_prefix(nl + 1);
        }
    }
    if (texts.empty()) texts.emplace_back();

    const float lh = Font::lineHeight(m_font, m_size);
    m_lines.clear();
    float widest = 0;
    for (auto& t : texts) {
        Line l;
        l.width = t.empty() ? 0 : Font::measure(m_font, m_size, t).width;
        l.text = std::move(t);
        widest = std::max(widest, l.width);
        m_lines.push_back(std::move(l));
    }
    const float total = lh * static_cast<float>(m_lines.size());
    m_textSize = {m_text.empty() ? 0 : widest, m_text.empty() ? 0 : total};

    const float boxW = m_box.width > 0 ? m_box.width : widest;
    const float boxH = m_box.height > 0 ? m_box.height : total;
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
        l.offset = {x, top - lh * static_cast<float>(i + 1)};
    }
    setContentSize({boxW, boxH});
}

// --- bitmap fonts -------------------------------------------------------------------------------
namespace {

struct FntGlyph {
    Rect rect;
    float xoffset = 0, yoffset = 0, xadvance = 0;
};

struct FntData {
    float lineHeight = 0;
    float base = 0;
    TexturePtr texture;
    std::map<uint32_t, FntGlyph> glyphs;
    bool ok = false;
};

// Value of `key=` in a line of the text format; strips quotes.
std::string field(const std::string& line, const std::string& key) {
    const std::string k = " " + key + "=";
    auto p = (" " + line).find(k);
    if (p == std::string::npos) return {};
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

float num(const std::string& s) {
    try {
        return s.empty() ? 0 : std::stof(s);
    } catch (...) {
        return 0;
    }
}

std::shared_ptr<FntData> loadFnt(const std::string& file) {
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
            if (line.rfind("common ", 0) == 0) {
                data->lineHeight = num(field(line, "lineHeight"));
                data->base = num(field(line, "base"));
            } else if (line.rfind("page ", 0) == 0 && page.empty()) {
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
    // Without the font file every character takes a placeholder box, so the number still shows.
    const float lh = data->ok && data->lineHeight > 0 ? data->lineHeight : 32;
    float x = 0;
    for (unsigned char ch : m_text) {
        auto it = data->glyphs.find(ch);
        if (data->ok && it != data->glyphs.end()) {
            const FntGlyph& g = it->second;
            auto f = std::make_shared<SpriteFrame>();
            f->name = m_file + ":" + std::string(1, static_cast<char>(ch));
            f->texture = data->texture;
            f->rect = g.rect;
            f->originalSize = g.rect.size;
            f->placeholder = !data->texture || data->texture->placeholder;
            m_glyphs.push_back({f, {x + g.xoffset, lh - g.yoffset - g.rect.size.height}});
            x += g.xadvance;
        } else {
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
    setContentSize({x, m_text.empty() ? 0 : lh});
}

}  // namespace engine
