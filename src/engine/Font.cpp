#include "engine/Font.h"

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/TextureCache.h"
#include "platform/Log.h"

namespace engine {
namespace Font {

namespace {

// SDL_ttf's layout, which measuring follows: every face at 1 pt and a DPI of 72 times the size,
// light hinting with subpixel positions, glyphs placed by the shaping engine (HarfBuzz over
// FreeType) with the same load flags.
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

// Latin with its supplements and extensions: held in place for every font and size.
constexpr char32_t kDenseGlyphs = 0x250;

// FreeType's 26.6 fixed point to whole pixels, as SDL_ttf rounds it.
constexpr int floor26(std::int64_t v) { return static_cast<int>((v & -64) / 64); }
constexpr int ceil26(std::int64_t v) { return static_cast<int>(((v + 63) & -64) / 64); }

// A character's glyph in a font file: 0 when the file has none of its own.
struct CharIndex {
    FT_UInt index = 0;
    bool known = false;
};

// A font file, read once (mapped) for all its sizes: FreeType's face over it, and whether its
// glyph widths agree with the shaping engine (learnt at its first size: kerning and joined
// letters belong to the file).
struct FontFile {
    std::string path;
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    FT_Face face = nullptr;  // null when FreeType cannot read it
    std::optional<bool> byGlyphs;
    bool asciiComplete = false;  // has every printable ASCII character
    std::array<CharIndex, kDenseGlyphs> dense{};
    std::unordered_map<char32_t, FT_UInt> sparse;
};

// What measuring needs of one character at one size: the pen's advance in 26.6 pixels, as the
// shaping engine moves it.
struct Advance {
    std::int32_t advance = 0;
    bool known = false;
};

// The box of a drawn glyph from the pen, in whole pixels, as SDL_ttf places it.
struct Box {
    std::int16_t minx = 0;
    std::int16_t maxx = 0;
};

// One font file at one size.
struct Face {
    FontFile* file = nullptr;
    unsigned dpi = 0;
    FT_Size ftSize = nullptr;   // this size of the file's face
    hb_font_t* hb = nullptr;    // the shaping engine's font, made when first shaped with
    TTF_Font* ttf = nullptr;    // draws it in a window, opened when first drawn
    bool ttfTried = false;
    bool shapes = false;        // kerns or joins glyphs: every text goes through the shaping engine
    float lineHeight = 0;
    int ascent = 0;             // pixels from the top of its line to its baseline
    std::array<Advance, kDenseGlyphs> dense{};
    std::unordered_map<char32_t, Advance> sparse;
    std::unordered_map<FT_UInt, Box> boxes;  // by glyph, learnt when a text first needs them
    std::uint64_t lastUsed = 0;  // the store's use count when a text last asked for this size
};

struct Fonts {
    FT_Library ft = nullptr;
    bool ftTried = false;
    bool ttfReady = false;
    bool ttfTried = false;
    std::map<std::string, FontFile> files;  // by full path
    // Keyed by full path and size in 1/72 pixel steps (the resolution of the DPI trick above).
    std::map<std::pair<std::string, unsigned>, std::unique_ptr<Face>> open;
    std::set<std::string> reported;  // files whose failure is already logged
    hb_buffer_t* buffer = nullptr;   // reused for every text shaped
    std::uint64_t uses = 0;          // counts the asks for a face, so that the least used is known
    std::uint64_t nativeClosed = 0;  // drawing fonts closed so far

    void close(Face& face) {
        if (face.ttf) {
            TTF_CloseFont(face.ttf);
            ++nativeClosed;
        }
        if (face.hb) hb_font_destroy(face.hb);
        if (face.ftSize) FT_Done_Size(face.ftSize);
    }

    ~Fonts() {
        for (auto& [key, face] : open) close(*face);
        for (auto& [path, file] : files) {
            if (file.face) FT_Done_Face(file.face);
            if (file.data) ::munmap(const_cast<unsigned char*>(file.data), file.size);
        }
        if (buffer) hb_buffer_destroy(buffer);
        if (ft) FT_Done_FreeType(ft);
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

// Results of texts by key, the most recently used first; beyond the limit the least recently
// used one gives way. Keys are viewed in place in the entries, which never move.
template <class V>
class TextCache {
public:
    const V* find(std::string_view key) {
        auto it = m_index.find(key);
        if (it == m_index.end()) return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return &it->second->value;
    }
    void remember(std::string_view key, V value) {
        if (auto it = m_index.find(key); it != m_index.end()) {
            it->second->value = std::move(value);
            m_order.splice(m_order.begin(), m_order, it->second);
            return;
        }
        m_order.push_front({std::string(key), std::move(value)});
        m_index.emplace(m_order.front().key, m_order.begin());
        if (m_order.size() > kMetricsCacheLimit) {
            m_index.erase(m_order.back().key);
            m_order.pop_back();
        }
    }
    void clear() {
        m_index.clear();
        m_order.clear();
    }
    std::size_t size() const { return m_order.size(); }

private:
    struct Entry {
        std::string key;
        V value;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::list<Entry> m_order;
    std::unordered_map<std::string_view, typename std::list<Entry>::iterator, Hash> m_index;
};

// The faces a font name stands for at one size, by preference: the named file where it opens,
// then the installed fonts. Empty when no font opens at all.
struct Chain {
    std::array<Face*, 3> faces{};
    std::size_t count = 0;
    bool shapes = false;  // one of its faces goes through the shaping engine
    Face* first() const { return count ? faces[0] : nullptr; }
};

// What the font names resolve to and the texts kept; all of it may be forgotten at once.
struct Metrics {
    // A name as given and its size step to its chain (entries never move), with the last
    // answer at hand: a layout asks for one font and size many times in a row.
    std::unordered_map<std::string, Chain> resolved;
    // The last few answers, newest first: a screen's labels take turns among a few sizes.
    struct Recent {
        std::string name;
        unsigned dpi = 0;
        Chain* chain = nullptr;
    };
    std::array<Recent, 4> recent;
    std::size_t recentCount = 0;

    TextCache<float> shaped;                       // widths of lines measured by the shaping engine
    TextCache<std::vector<std::string>> wrapped;  // wraps that needed it

    std::string key;      // reused to build lookup keys
    std::string scratch;  // reused for the engine's zero-terminated text
    std::vector<std::string_view> units;  // reused by wrapping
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

// --- UTF-8 ------------------------------------------------------------------------------------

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

// The next code point from i (moved past it); nothing for a broken or overlong sequence.
std::optional<char32_t> next(std::string_view s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const size_t want = (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    const size_t n = utf8Length(s, i);
    if (want == 0 || n != want) return std::nullopt;
    const char32_t cp = decode(s, i, n);
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    i += n;
    return cp;
}

// Characters whose glyphs the shaping engine may join, reorder, combine or place right to left,
// and controls: a text holding one is measured by the engine itself.
bool needsShaping(char32_t c) {
    if (c < 0x0300) return c < 0x20 || (c >= 0x7F && c < 0xA0);
    return (c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) ||
           (c >= 0x0590 && c <= 0x08FF) ||  // Hebrew, Arabic, Syriac, Thaana, NKo and neighbours
           (c >= 0x0900 && c <= 0x109F) ||  // Indic, Thai, Lao, Tibetan, Myanmar
           (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
           (c >= 0x1700 && c <= 0x18AF) || (c >= 0x1A00 && c <= 0x1CFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x200B && c <= 0x200F) ||  // zero widths, joiners, direction marks
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0x302A && c <= 0x302F) || (c >= 0x3099 && c <= 0x309A) || (c >= 0xA800 && c <= 0xABFF) ||
           (c >= 0xD7B0 && c <= 0xD7FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE70 && c <= 0xFEFF) ||
           c >= 0x10000;  // emoji sequences and historic scripts
}

bool anyNeedsShaping(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        if (const unsigned char b = static_cast<unsigned char>(s[i]); b >= 0x20 && b < 0x7F) {
            ++i;
            continue;
        }
        const auto c = next(s, i);
        if (!c || needsShaping(*c)) return true;
    }
    return false;
}

// --- glyphs -----------------------------------------------------------------------------------

// The glyph the file has of its own for c; 0 for none (its missing-glyph box draws then).
FT_UInt charIndex(FontFile& file, char32_t c) {
    if (!file.face) return 0;
    if (c < kDenseGlyphs) {
        CharIndex& i = file.dense[c];
        if (!i.known) i = {FT_Get_Char_Index(file.face, c), true};
        return i.index;
    }
    if (auto it = file.sparse.find(c); it != file.sparse.end()) return it->second;
    if (file.sparse.size() >= kGlyphLimit) file.sparse.erase(file.sparse.begin());
    return file.sparse[c] = FT_Get_Char_Index(file.face, c);
}

bool has(Face& face, char32_t c) { return charIndex(*face.file, c) != 0; }

// The size that FreeType's calls on the file's face use.
void activate(Face& face) {
    if (face.file->face->size != face.ftSize) FT_Activate_Size(face.ftSize);
}

// The engine's own reading of the advance: unhinted (light hinting leaves advances alone) and
// rounded from 16.16 to 26.6.
std::int32_t advanceOf(Face& face, FT_UInt index) {
    activate(face);
    FT_Fixed v = 0;
    if (FT_Get_Advance(face.file->face, index, kLoadFlags, &v) != 0) v = 0;
    return static_cast<std::int32_t>((v + (1 << 9)) >> 10);
}

std::int32_t advance(Face& face, char32_t c) {
    Advance* a = nullptr;
    if (c < kDenseGlyphs) {
        a = &face.dense[c];
    } else if (auto it = face.sparse.find(c); it != face.sparse.end()) {
        a = &it->second;
    } else {
        if (face.sparse.size() >= kGlyphLimit) face.sparse.erase(face.sparse.begin());
        a = &face.sparse[c];
    }
    if (!a->known) *a = {advanceOf(face, charIndex(*face.file, c)), true};
    return a->advance;
}

// Where SDL_ttf puts the drawn glyph: the bitmap's box where loading gives one, else the box of
// its hinted outline; a pixel wider for the subpixel shift.
Box box(Face& face, FT_UInt index) {
    if (auto it = face.boxes.find(index); it != face.boxes.end()) return it->second;
    Box b;
    activate(face);
    if (FT_Load_Glyph(face.file->face, index, kLoadFlags) == 0) {
        const FT_GlyphSlot slot = face.file->face->glyph;
        int left = slot->bitmap_left, width = static_cast<int>(slot->bitmap.width);
        if (left == 0 && slot->bitmap_top == 0 && slot->bitmap.rows == 0 && width == 0) {
            left = floor26(slot->metrics.horiBearingX);
            width = ceil26(slot->metrics.horiBearingX + slot->metrics.width) - left;
        }
        width += 1;
        b.minx = static_cast<std::int16_t>(std::clamp(left, -30000, 30000));
        b.maxx = static_cast<std::int16_t>(std::clamp(left + width, -30000, 30000));
    }
    if (face.boxes.size() >= kGlyphLimit) face.boxes.erase(face.boxes.begin());
    return face.boxes[index] = b;
}

// The width SDL_ttf gives a line of simple glyphs: each box sits at its pen position rounded
// down to the pixel, and the line spans the boxes and the pen's end. Nothing when a character
// needs the shaping engine.
std::optional<float> glyphWidth(Face& face, std::string_view line) {
    std::int64_t pen = 0;
    int left = 0, right = 0;
    for (size_t i = 0; i < line.size();) {
        char32_t c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7F) {
            ++i;  // most text: printable ASCII
        } else {
            const auto cp = next(line, i);
            if (!cp || needsShaping(*cp)) return std::nullopt;
            c = *cp;
        }
        const Box b = box(face, charIndex(*face.file, c));
        const int at = floor26(pen);
        left = std::min(left, at + b.minx);
        right = std::max(right, at + b.maxx);
        pen += advance(face, c);
    }
    right = std::max(right, floor26(pen));
    return static_cast<float>(right - left);
}

// The shaping engine's font for the face, as SDL_ttf makes it.
hb_font_t* hbFont(Face& face) {
    if (!face.hb) {
        activate(face);
        face.hb = hb_ft_font_create_referenced(face.file->face);
        hb_ft_font_set_load_flags(face.hb, kLoadFlags);
    }
    activate(face);  // its calls into FreeType read the active size
    return face.hb;
}

// The line laid out by the shaping engine, left to right, as SDL_ttf lays it out; `fn` gets each
// glyph, its pen position and its offset from there (26.6), then the pen's end once (glyph 0).
template <class F>
void shape(Face& face, std::string_view line, F&& fn) {
    hb_font_t* font = hbFont(face);
    hb_buffer_t*& b = fonts().buffer;
    if (!b) b = hb_buffer_create();
    hb_buffer_clear_contents(b);
    hb_buffer_set_direction(b, HB_DIRECTION_LTR);
    hb_buffer_set_script(b, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(b, line.data(), static_cast<int>(line.size()), 0, static_cast<int>(line.size()));
    hb_shape(font, b, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(b, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(b, &count);
    std::int64_t x = 0;
    for (unsigned g = 0; g < count; ++g) {
        fn(info[g].codepoint, x, pos[g].x_offset, pos[g].x_advance);
        x += pos[g].x_advance;
    }
    fn(FT_UInt{0}, x, 0, -1);
}

// The width SDL_ttf measures for a line through the shaping engine.
float shapedWidth(Face& face, std::string_view line) {
    int left = 0, right = 0;
    shape(face, line, [&](FT_UInt index, std::int64_t x, std::int32_t offset, std::int32_t advance) {
        if (advance < 0) {
            right = std::max(right, floor26(x));
            return;
        }
        const Box b = box(face, index);
        const int at = floor26(x + offset);
        left = std::min(left, at + b.minx);
        right = std::max(right, at + b.maxx);
    });
    return static_cast<float>(right - left);
}

bool plainAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0x20 && b < 0x7F;
    });
}

// Characters that belong with the one before them: spaces and the marks, joiners and selectors
// that combine with it. They stay in the run they follow where its face has them.
bool staysWithRun(char32_t c) {
    return c == ' ' || c == 0xA0 || (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x200B && c <= 0x200F) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The face that draws c after a run in `current` (null at the line's start): the first of the
// chain that has it. What no face has stays in the run it follows (controls, broken bytes), and
// at the start goes to the first face, which draws its missing-glyph box.
Face* pick(const Chain& chain, char32_t c, Face* current) {
    if (current && staysWithRun(c) && has(*current, c)) return current;
    for (std::size_t k = 0; k < chain.count; ++k)
        if (has(*chain.faces[k], c)) return chain.faces[k];
    return current ? current : chain.first();
}

// Calls fn(face, begin, end) for each run of the line, in order; one run for an empty line.
template <class F>
void forEachRun(const Chain& chain, std::string_view line, F&& fn) {
    Face* first = chain.first();
    if (chain.count <= 1 || line.empty() || (first->file->asciiComplete && plainAscii(line))) {
        fn(first, std::size_t{0}, line.size());
        return;
    }
    Face* current = nullptr;
    std::size_t start = 0;
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t at = i;
        const auto c = next(line, i);
        if (!c) i = at + std::max<std::size_t>(1, utf8Length(line, at));
        Face* f = c ? pick(chain, *c, current) : (current ? current : first);
        if (f == current) continue;
        if (current) fn(current, start, at);
        current = f;
        start = at;
    }
    fn(current, start, line.size());
}

// Without any font the metrics are a rough guess, so that layout still has sizes.
float guessWidth(float size, std::string_view s) {
    int chars = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars * size * 0.5f;
}

float engineWidth(Face& face, std::string_view line) { return shapedWidth(face, line); }

// The lookup key of a text: its face, a width (0 for none; its exact bits, since widths that
// differ at all may wrap differently) and the text, in the reused key buffer.
const std::string& keyFor(const void* face, float width, std::string_view text) {
    std::string& k = metrics().key;
    std::uint32_t bits = 0;
    static_assert(sizeof bits == sizeof width);
    std::memcpy(&bits, &width, sizeof bits);
    k.assign(reinterpret_cast<const char*>(&face), sizeof face);
    k.append(reinterpret_cast<const char*>(&bits), sizeof bits);
    k.append(text);
    return k;
}

// Lines of wrap candidates are measured without being kept: only whole results are.
float lineWidth(Face* face, float px, std::string_view line, bool keep) {
    if (line.empty()) return 0;
    if (!face) return guessWidth(px, line);
    if (!face->shapes)
        if (auto w = glyphWidth(*face, line)) return *w;
    if (!keep) return engineWidth(*face, line);
    auto& cache = metrics().shaped;
    if (const float* hit = cache.find(keyFor(face, 0, line))) return *hit;
    const float w = engineWidth(*face, line);
    cache.remember(keyFor(face, 0, line), w);
    return w;
}

// A line of runs: the runs follow each other, each as wide as its face makes it.
float chainWidth(const Chain& chain, float px, std::string_view line, bool keep) {
    if (line.empty()) return 0;
    if (!chain.count) return guessWidth(px, line);
    float w = 0;
    forEachRun(chain, line, [&](Face* f, std::size_t b, std::size_t e) { w += lineWidth(f, px, line.substr(b, e - b), keep); });
    return w;
}

// Whether the glyph widths agree with the shaping engine on pairs that fonts commonly kern and
// letters they commonly join: the engine keeps every glyph and moves the pen by its advance
// alone. A font where they differ is measured by the engine throughout.
bool measuresByGlyphs(Face& face) {
    constexpr std::string_view kProbe =
        "AVAWAYATAVAWAYAT LTLVLYLTLVLY PAP.F,F.P,P.F, TaTeToTrTyVaVeVoWaWeWoYaYeYo TaTeToTrTyVaVeVoWaWeWoYaYeYo "
        "ffiffl fifl ffiffl fifl r.y.v.w.r,y,v,w, 11117474 Te.Yo.Ta.";
    std::size_t at = 0;
    bool same = true;
    shape(face, kProbe, [&](FT_UInt index, std::int64_t, std::int32_t offset, std::int32_t adv) {
        if (adv < 0) {
            same = same && at == kProbe.size();
            return;
        }
        const char32_t c = at < kProbe.size() ? static_cast<unsigned char>(kProbe[at]) : 0;
        same = same && c && index == charIndex(*face.file, c) && offset == 0 && adv == advance(face, c);
        ++at;
    });
    return same;
}

// The file mapped and read by FreeType once, for every size and for drawing; null face (logged)
// when it cannot be.
FontFile& fontFile(const std::string& path) {
    Fonts& st = fonts();
    if (auto it = st.files.find(path); it != st.files.end()) return it->second;
    FontFile& file = st.files[path];
    file.path = path;
    if (!st.ftTried) {
        st.ftTried = true;
        if (FT_Init_FreeType(&st.ft) != 0) st.ft = nullptr;
    }
    if (!fileExists(path)) {
        reportOnce(path, "no such file");
        return file;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* m = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (m != MAP_FAILED) {
            file.data = static_cast<const unsigned char*>(m);
            file.size = static_cast<std::size_t>(info.st_size);
        }
    }
    if (fd >= 0) ::close(fd);
    if (!file.data || !st.ft ||
        FT_New_Memory_Face(st.ft, file.data, static_cast<FT_Long>(file.size), 0, &file.face) != 0) {
        file.face = nullptr;
        reportOnce(path, "not a font FreeType reads");
        return file;
    }
    if (!FT_IS_SCALABLE(file.face)) {
        FT_Done_Face(file.face);
        file.face = nullptr;
        reportOnce(path, "not a scalable font");
        return file;
    }
    // The character map SDL_ttf takes: full Unicode, else the usual Unicode ones.
    FT_CharMap found = nullptr;
    for (int i = 0; i < file.face->num_charmaps && !found; ++i) {
        const FT_CharMap m = file.face->charmaps[i];
        if (m->platform_id == 3 && m->encoding_id == 10) found = m;
    }
    for (int i = 0; i < file.face->num_charmaps && !found; ++i) {
        const FT_CharMap m = file.face->charmaps[i];
        if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) ||
            (m->platform_id == 2 && m->encoding_id == 1) || m->platform_id == 0)
            found = m;
    }
    if (found) FT_Set_Charmap(file.face, found);
    file.asciiComplete = true;
    for (char32_t c = 0x20; c < 0x7F; ++c) file.asciiComplete = file.asciiComplete && charIndex(file, c) != 0;
    return file;
}

// Closes the face asked for least recently. What was resolved or kept points at faces, or is keyed
// by their addresses, which a face opened later may take: it is all forgotten.
void closeLeastUsed() {
    Fonts& st = fonts();
    const auto oldest = std::min_element(st.open.begin(), st.open.end(), [](const auto& a, const auto& b) {
        return a.second->lastUsed < b.second->lastUsed;
    });
    if (oldest == st.open.end()) return;
    clearCache();
    st.close(*oldest->second);
    st.open.erase(oldest);
}

Face* openFace(const std::string& path, unsigned dpi) {
    Fonts& st = fonts();
    auto key = std::make_pair(path, dpi);
    if (auto it = st.open.find(key); it != st.open.end()) {
        it->second->lastUsed = ++st.uses;
        return it->second.get();
    }
    FontFile& file = fontFile(path);
    if (!file.face) return nullptr;
    // Sizes that animations pass through, or that texts shrink to, would otherwise be kept for good.
    if (st.open.size() >= kOpenFaceLimit) closeLeastUsed();
    // The same size as SDL_ttf sets: 1 pt at the DPI.
    FT_Size size = nullptr;
    if (FT_New_Size(file.face, &size) != 0) return nullptr;
    if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(file.face, 0, 64, dpi, dpi) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->file = &file;
    face->dpi = dpi;
    face->ftSize = size;
    // SDL_ttf's line metrics; lines never overlap.
    const FT_Fixed scale = size->metrics.y_scale;
    const FT_Face f = file.face;
    face->ascent = ceil26(FT_MulFix(f->ascender, scale));
    const int height = ceil26(FT_MulFix(f->ascender - f->descender, scale));
    const int lineskip = ceil26(FT_MulFix(f->height, scale));
    face->lineHeight = static_cast<float>(std::max(lineskip, height));
    if (!file.byGlyphs) file.byGlyphs = measuresByGlyphs(*face);
    face->shapes = !*file.byGlyphs;
    face->lastUsed = ++st.uses;
    return st.open.emplace(key, std::move(face)).first->second.get();
}

// The SDL_ttf font that draws the face (a window's), from the file already read; null (logged
// once) when SDL_ttf is not there.
TTF_Font* drawingFont(Face& face) {
    if (face.ttfTried) return face.ttf;
    face.ttfTried = true;
    Fonts& st = fonts();
    if (!st.ttfTried) {
        st.ttfTried = true;
        st.ttfReady = TTF_Init() == 0;
        if (!st.ttfReady) reportOnce("(SDL_ttf)", TTF_GetError());
    }
    if (!st.ttfReady || !face.file->data) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(face.file->data, static_cast<int>(face.file->size));
    face.ttf = rw ? TTF_OpenFontDPIRW(rw, 1, 1, face.dpi, face.dpi) : nullptr;
    if (!face.ttf) {
        reportOnce(face.file->path, TTF_GetError());
        return nullptr;
    }
    // Whole-pixel hinting rounds every advance, so nearby fractional sizes would measure alike.
    TTF_SetFontHinting(face.ttf, TTF_HINTING_LIGHT_SUBPIXEL);
    return face.ttf;
}

// The file asked for where it opens, then the installed fonts, each face once.
Chain chainFor(const std::string& fontFile, unsigned dpi) {
    Chain c;
    auto add = [&c](Face* f) {
        if (!f || c.count == c.faces.size() ||
            std::find(c.faces.begin(), c.faces.begin() + static_cast<std::ptrdiff_t>(c.count), f) !=
                c.faces.begin() + static_cast<std::ptrdiff_t>(c.count))
            return;
        c.faces[c.count++] = f;
        c.shapes = c.shapes || f->shapes;
    };
    const std::string full = TextureCache::instance().fullPath(fontFile);
    if (!full.empty()) add(openFace(full, dpi));
    for (const std::string& installed : fallbackFontFiles()) add(openFace(installed, dpi));
    return c;
}

// The chain's faces are in use now.
Chain* used(Chain* chain) {
    const std::uint64_t now = ++fonts().uses;
    for (std::size_t k = 0; k < chain->count; ++k) chain->faces[k]->lastUsed = now;
    return chain;
}

// The chain of the name at the size. It, and the faces it holds, stay valid until a face is
// opened beyond the store's bound, which only a later call of this may do.
Chain* resolve(const std::string& fontFile, unsigned dpi) {
    Metrics& m = metrics();
    for (std::size_t i = 0; i < m.recentCount; ++i) {
        if (m.recent[i].dpi != dpi || m.recent[i].name != fontFile) continue;
        Chain* face = m.recent[i].chain;
        std::rotate(m.recent.begin(), m.recent.begin() + static_cast<std::ptrdiff_t>(i),
                    m.recent.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        return used(face);
    }
    std::string& k = m.key;
    k.assign(fontFile);
    k.push_back('\0');
    k.append(std::to_string(dpi));
    Chain* face = nullptr;
    if (auto it = m.resolved.find(k); it != m.resolved.end()) {
        face = &it->second;
    } else {
        std::string stored = k;  // chainFor may use the key buffer
        Chain chain = chainFor(fontFile, dpi);
        face = &m.resolved.emplace(std::move(stored), chain).first->second;
    }
    if (m.recentCount < m.recent.size()) ++m.recentCount;
    std::rotate(m.recent.begin(), m.recent.begin() + static_cast<std::ptrdiff_t>(m.recentCount) - 1,
                m.recent.begin() + static_cast<std::ptrdiff_t>(m.recentCount));
    m.recent[0].name = fontFile;
    m.recent[0].dpi = dpi;
    m.recent[0].chain = face;
    return used(face);
}

std::string_view rtrimSpaces(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

void wrapParagraph(const Chain& f, float px, std::string_view para, float maxWidth, std::vector<std::string>& out) {
    // Units: a run of spaces, a word, or one character of a script without spaces.
    std::vector<std::string_view>& units = metrics().units;
    units.clear();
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

    // The line so far is para[from, to): units follow each other, so it is always one piece.
    size_t from = 0, to = 0;
    bool broke = false;  // spaces that open a wrapped line are dropped; a paragraph's own indent is kept
    auto upTo = [&](size_t end) { return para.substr(from, end - from); };
    auto flush = [&] {
        out.emplace_back(rtrimSpaces(upTo(to)));
        from = to;
        broke = true;
    };
    for (std::string_view u : units) {
        const size_t begin = static_cast<size_t>(u.data() - para.data()), end = begin + u.size();
        if (u.front() == ' ') {
            if (to > from || !broke)
                to = end;
            else
                from = to = end;
            continue;
        }
        if (chainWidth(f, px, rtrimSpaces(upTo(end)), false) <= maxWidth) {
            to = end;
            continue;
        }
        if (!rtrimSpaces(upTo(to)).empty()) flush();
        from = to = begin;  // the word starts the line
        if (chainWidth(f, px, u, false) <= maxWidth) {
            to = end;
            continue;
        }
        // Wider than a whole line: break between its characters, at least one per line.
        for (size_t i = begin; i < end;) {
            const size_t n = utf8Length(para, i);
            if (to > from && chainWidth(f, px, upTo(i + n), false) > maxWidth) flush();
            to = i + n;
            i += n;
        }
    }
    flush();
}

}  // namespace

bool breaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

const std::vector<std::string>& fallbackFontFiles() {
    // Where Debian's fonts-dejavu-core and fonts-wqy-microhei put them.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                              "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"})
            if (fileExists(p)) out.emplace_back(p);
        return out;
    }();
    return files;
}

std::string defaultFontFile() {
    static const std::string file = [] {
        if (!fallbackFontFiles().empty()) return fallbackFontFiles().front();
        platform::Log::write("Font: no default font installed (fonts-dejavu-core or fonts-wqy-microhei)");
        return std::string();
    }();
    return file;
}

float lineHeight(const std::string& fontFile, float size) {
    const unsigned dpi = dpiFor(size);
    const Face* f = resolve(fontFile, dpi)->first();
    return f ? f->lineHeight : std::round(dpi / 72.0f * 1.2f);
}

TTF_Font* nativeFont(const std::string& fontFile, float size) {
    Face* f = resolve(fontFile, dpiFor(size))->first();
    return f ? drawingFont(*f) : nullptr;
}

TTF_Font* nativeFont(const Run& run) { return run.face ? drawingFont(*static_cast<Face*>(run.face)) : nullptr; }

bool hasGlyph(const Run& run, char32_t c) { return run.face && has(*static_cast<Face*>(run.face), c); }

void runs(const std::string& fontFile, float size, std::string_view utf8Line, std::vector<Run>& out) {
    out.clear();
    const unsigned dpi = dpiFor(size);
    const Chain& chain = *resolve(fontFile, dpi);
    const float px = dpi / 72.0f;
    const Face* first = chain.first();
    float x = 0;
    forEachRun(chain, utf8Line, [&](Face* f, std::size_t b, std::size_t e) {
        Run r;
        r.begin = b;
        r.length = e - b;
        r.face = f;
        r.file = f ? &f->file->path : nullptr;
        r.x = x;
        r.width = lineWidth(f, px, utf8Line.substr(b, e - b), true);
        r.rise = f && first ? static_cast<float>(f->ascent - first->ascent) : 0;
        x += r.width;
        out.push_back(r);
    });
}

Size measure(const std::string& fontFile, float size, std::string_view utf8Line) {
    const unsigned dpi = dpiFor(size);
    const Chain& chain = *resolve(fontFile, dpi);
    const Face* f = chain.first();
    const float px = dpi / 72.0f;
    const float lh = f ? f->lineHeight : std::round(px * 1.2f);
    // One line is expected; a text with line breaks still measures as its block.
    float width = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = utf8Line.find('\n', start);
        std::string_view l = utf8Line.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        width = std::max(width, chainWidth(chain, px, l, true));
        ++lines;
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return Size{width, lh * static_cast<float>(lines)};
}

std::vector<std::string> wrap(const std::string& fontFile, float size, std::string_view utf8, float maxWidth) {
    const unsigned dpi = dpiFor(size);
    const Chain& chain = *resolve(fontFile, dpi);
    const float px = dpi / 72.0f;
    // Without a box width only the explicit breaks count, whatever the width says.
    const bool boxed = maxWidth > 0;
    // Glyph widths make a wrap cheap; one that needs the engine is kept.
    std::string key;
    if (boxed && chain.count &&
        (chain.first()->shapes || anyNeedsShaping(utf8) || (chain.shapes && !plainAscii(utf8)))) {
        key = keyFor(&chain, maxWidth, utf8);
        if (const auto* hit = metrics().wrapped.find(key)) return *hit;
    }
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (para.empty())
            out.emplace_back();
        else if (!boxed)
            out.emplace_back(para);
        else
            wrapParagraph(chain, px, para, maxWidth, out);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    if (!key.empty()) metrics().wrapped.remember(key, out);
    return out;
}

void clearCache() {
    Metrics& m = metrics();
    m.resolved.clear();
    m.recentCount = 0;
    m.shaped.clear();
    m.wrapped.clear();
}

std::size_t cachedMetrics() {
    const Metrics& m = metrics();
    return m.shaped.size() + m.wrapped.size();
}

std::size_t openFaces() { return fonts().open.size(); }

std::uint64_t nativeFontsClosed() { return fonts().nativeClosed; }

}  // namespace Font
}  // namespace engine
