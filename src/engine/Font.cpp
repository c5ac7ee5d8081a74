#include "engine/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unistd.h>

#include "engine/TextureCache.h"
#include "platform/Log.h"

namespace engine {
namespace Font {

namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

struct Fonts {
    bool ttfReady = false;
    // Keyed by file and size in 1/72 pixel steps (the resolution of the DPI trick below).
    std::map<std::pair<std::string, unsigned>, std::unique_ptr<TTF_Font, FontCloser>> open;
    std::set<std::string> reported;  // files whose failure is already logged
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

// Results by font name as given, size step and box width (a bucket), then by text. A layout
// asks for one font and size many times in a row, so the last bucket is kept at hand and a hit
// costs one hash of the text. Emptied whole when full: the texts of the screens in use come
// back within a frame, so nothing smarter pays.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
class MetricsCache {
public:
    const V* find(const std::string& file, unsigned dpi, float width, std::string_view text) {
        Bucket& b = bucket(file, dpi, width);
        auto it = b.find(text);
        return it == b.end() ? nullptr : &it->second;
    }
    const V& remember(const std::string& file, unsigned dpi, float width, std::string_view text, V value) {
        if (m_size >= kMetricsCacheLimit) clear();
        auto [it, inserted] = bucket(file, dpi, width).insert_or_assign(std::string(text), std::move(value));
        if (inserted) ++m_size;
        return it->second;
    }
    void clear() {
        m_buckets.clear();
        m_last = nullptr;
        m_size = 0;
    }
    std::size_t size() const { return m_size; }

private:
    using Bucket = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

    Bucket& bucket(const std::string& file, unsigned dpi, float width) {
        // The width's exact bits: widths that differ at all may wrap differently.
        std::uint32_t bits = 0;
        static_assert(sizeof bits == sizeof width);
        std::memcpy(&bits, &width, sizeof bits);
        if (m_last && m_lastDpi == dpi && m_lastWidth == bits && m_lastFile == file) return *m_last;
        std::string key = file;
        key.push_back('\0');
        key.append(std::to_string(dpi));
        key.push_back('\0');
        key.append(std::to_string(bits));
        m_last = &m_buckets[key];  // elements of an unordered_map stay put when it grows
        m_lastFile = file;
        m_lastDpi = dpi;
        m_lastWidth = bits;
        return *m_last;
    }

    std::unordered_map<std::string, Bucket> m_buckets;
    Bucket* m_last = nullptr;
    std::string m_lastFile;
    unsigned m_lastDpi = 0;
    std::uint32_t m_lastWidth = 0;
    std::size_t m_size = 0;
};

struct Metrics {
    MetricsCache<Size> measured;
    MetricsCache<std::vector<std::string>> wrapped;
    MetricsCache<float> lineHeights;
};

Metrics& metrics() {
    static Metrics m;
    return m;
}

bool fileExists(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

void reportOnce(const std::string& file, const char* why) {
    if (fonts().reported.insert(file).second) platform::Log::writef("Font: cannot open '{}': {}", file, why);
}

// SDL_ttf sizes are whole points at a given DPI; at 1 pt, a DPI of 72 * size gives the fractional
// pixel size (to 1/72 px), with a pixel per point at the usual 72 DPI.
unsigned dpiFor(float size) {
    if (!(size >= 1.0f)) size = 1.0f;  // also catches NaN
    if (size > 1000.0f) size = 1000.0f;
    return static_cast<unsigned>(std::lround(size * 72.0f));
}

TTF_Font* openFont(const std::string& file, unsigned dpi) {
    Fonts& st = fonts();
    if (!st.ttfReady) {
        if (TTF_Init() != 0) {
            reportOnce("(SDL_ttf)", TTF_GetError());
            return nullptr;
        }
        st.ttfReady = true;
    }
    auto key = std::make_pair(file, dpi);
    if (auto it = st.open.find(key); it != st.open.end()) return it->second.get();
    if (!fileExists(file)) {
        reportOnce(file, "no such file");
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFontDPI(file.c_str(), 1, dpi, dpi);
    if (!f) {
        reportOnce(file, TTF_GetError());
        return nullptr;
    }
    // Whole-pixel hinting rounds every advance, so nearby fractional sizes would measure alike.
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT_SUBPIXEL);
    st.open.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(f));
    return f;
}

// The font to use: the file asked for, else the default one; null when no font opens at all.
TTF_Font* fontFor(const std::string& fontFile, float size) {
    unsigned dpi = dpiFor(size);
    std::string full = TextureCache::instance().fullPath(fontFile);
    if (!full.empty())
        if (TTF_Font* f = openFont(full, dpi)) return f;
    std::string def = defaultFontFile();
    return def.empty() ? nullptr : openFont(def, dpi);
}

// Without any font the metrics are a rough guess, so that layout still has sizes.
float guessWidth(float size, std::string_view s) {
    int chars = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars * size * 0.5f;
}

float lineWidth(TTF_Font* f, float size, std::string_view line) {
    if (line.empty()) return 0;
    if (!f) return guessWidth(size, line);
    std::string s(line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return guessWidth(size, line);
    return static_cast<float>(w);
}

size_t utf8Length(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) n = s.size() - i;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return k;  // broken sequence: stop before
    return n;
}

char32_t decode(std::string_view s, size_t i, size_t n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (n == 1) return c;
    char32_t cp = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Scripts written without spaces: a line may break before or after any of their characters.
bool breaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::string_view rtrimSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void wrapParagraph(TTF_Font* f, float size, std::string_view para, float maxWidth, std::vector<std::string>& out) {
    // Units: a run of spaces, a word, or one character of a script without spaces.
    std::vector<std::string_view> units;
    for (size_t i = 0; i < para.size();) {
        size_t start = i;
        if (para[i] == ' ') {
            while (i < para.size() && para[i] == ' ') ++i;
        } else {
            size_t n = utf8Length(para, i);
            if (breaksAnywhere(decode(para, i, n))) {
                i += n;
            } else {
                while (i < para.size() && para[i] != ' ') {
                    size_t m = utf8Length(para, i);
                    if (i > start && breaksAnywhere(decode(para, i, m))) break;
                    i += m;
                }
            }
        }
        units.push_back(para.substr(start, i - start));
    }

    std::string line;
    bool broke = false;  // spaces that open a wrapped line are dropped; a paragraph's own indent is kept
    auto flush = [&] {
        out.emplace_back(rtrimSpaces(line));
        line.clear();
        broke = true;
    };
    for (std::string_view u : units) {
        if (u.front() == ' ') {
            if (!line.empty() || !broke) line.append(u);
            continue;
        }
        if (lineWidth(f, size, rtrimSpaces(line + std::string(u))) <= maxWidth) {
            line.append(u);
            continue;
        }
        if (!rtrimSpaces(line).empty()) {
            flush();
        } else {
            line.clear();  // only spaces so far: the word starts the line
        }
        if (lineWidth(f, size, u) <= maxWidth) {
            line.append(u);
            continue;
        }
        // Wider than a whole line: break between its characters, at least one per line.
        for (size_t i = 0; i < u.size();) {
            size_t n = utf8Length(u, i);
            std::string_view ch = u.substr(i, n);
            if (!line.empty() && lineWidth(f, size, line + std::string(ch)) > maxWidth) flush();
            line.append(ch);
            i += n;
        }
    }
    flush();
}

}  // namespace

std::string defaultFontFile() {
    static const std::string file = [] {
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"})
            if (fileExists(p)) return std::string(p);
        platform::Log::write("Font: no default font installed (fonts-dejavu-core or fonts-wqy-microhei)");
        return std::string();
    }();
    return file;
}

float lineHeight(const std::string& fontFile, float size) {
    auto& cache = metrics().lineHeights;
    const unsigned dpi = dpiFor(size);
    if (const float* hit = cache.find(fontFile, dpi, 0, {})) return *hit;
    TTF_Font* f = fontFor(fontFile, size);
    // Lines never overlap.
    const float h = f ? static_cast<float>(std::max(TTF_FontLineSkip(f), TTF_FontHeight(f)))
                      : std::round(dpiFor(size) / 72.0f * 1.2f);
    return cache.remember(fontFile, dpi, 0, {}, h);
}

TTF_Font* nativeFont(const std::string& fontFile, float size) { return fontFor(fontFile, size); }

Size measure(const std::string& fontFile, float size, std::string_view utf8Line) {
    auto& cache = metrics().measured;
    const unsigned dpi = dpiFor(size);
    if (const Size* hit = cache.find(fontFile, dpi, 0, utf8Line)) return *hit;
    TTF_Font* f = fontFor(fontFile, size);
    float px = dpiFor(size) / 72.0f;
    float lh = lineHeight(fontFile, size);
    // One line is expected; a text with line breaks still measures as its block.
    float width = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = utf8Line.find('\n', start);
        std::string_view l = utf8Line.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        width = std::max(width, lineWidth(f, px, l));
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return cache.remember(fontFile, dpi, 0, utf8Line, Size{width, lh * lines});
}

std::vector<std::string> wrap(const std::string& fontFile, float size, std::string_view utf8, float maxWidth) {
    auto& cache = metrics().wrapped;
    const unsigned dpi = dpiFor(size);
    // Without a box width only the explicit breaks count, whatever the width says.
    const float width = maxWidth > 0 ? maxWidth : 0;
    if (const auto* hit = cache.find(fontFile, dpi, width, utf8)) return *hit;
    TTF_Font* f = fontFor(fontFile, size);
    float px = dpiFor(size) / 72.0f;
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (para.empty())
            out.emplace_back();
        else if (!(maxWidth > 0))  // no box width: only the explicit breaks
            out.emplace_back(para);
        else
            wrapParagraph(f, px, para, maxWidth, out);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return cache.remember(fontFile, dpi, width, utf8, std::move(out));
}

void clearCache() {
    Metrics& m = metrics();
    m.measured.clear();
    m.wrapped.clear();
    m.lineHeights.clear();
}

std::size_t cachedMetrics() {
    const Metrics& m = metrics();
    return m.measured.size() + m.wrapped.size() + m.lineHeights.size();
}

}  // namespace Font
}  // namespace engine
