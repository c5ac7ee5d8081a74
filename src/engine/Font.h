#pragma once
// Real font metrics, also headless: FreeType and HarfBuzz directly, laid out as SDL2_ttf lays out
// and draws text, which only a window loads. Fractional sizes are honoured; each font file is
// read once (mapped) for all its sizes, a size is made when first used, and the sizes used least
// recently give way beyond a bound.
//
// Text is measured from each font's glyph advances (FreeType's, the ones the shaping engine
// places glyphs by) and glyph boxes, learnt per font and size when a text first needs them, so a
// new text costs a few lookups per character and measures exactly as SDL_ttf draws it. Only text
// that needs the shaping engine (fonts that kern or join letters, scripts that combine or run
// right to left, control characters) goes through it; those results, and the lines that wrapping
// them gives, are kept for the texts used most recently, up to a bound.
//
// A font name stands for a chain of faces: the named file where it opens, then the installed
// Latin font (DejaVu Sans) and the installed CJK font (WenQuanYi Micro Hei). Each character is
// drawn with the first face of the chain that has its glyph, so a line is a row of runs, one
// per face; measuring, wrapping and drawing all go by those runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
namespace Font {

std::string defaultFontFile();  // an installed TTF (DejaVu Sans, else WenQuanYi Micro Hei)
// The installed fonts that stand behind every font name, in order (those present).
const std::vector<std::string>& fallbackFontFiles();
Size measure(const std::string& fontFile, float size, std::string_view utf8Line);  // one line
float lineHeight(const std::string& fontFile, float size);
// Honours '\n'; breaks at spaces and between CJK characters; a word wider than the whole width
// is the only thing broken between its letters.
std::vector<std::string> wrap(const std::string& fontFile, float size, std::string_view utf8, float maxWidth);
// The SDL_ttf font that draws the first face of the font name at this size (owned by the cache,
// opened when first asked for, closed when its size gives way; null when no font opens), so a
// window backend draws text exactly as it was measured.
TTF_Font* nativeFont(const std::string& fontFile, float size);

// Characters of scripts written without spaces (CJK and their punctuation): a line may break
// before or after any of them.
bool breaksAnywhere(char32_t c);

// A piece of one line drawn with one face: its bytes, that face, where it starts and how wide it
// is (a line's runs follow each other without gaps), and how far the face's top stands above the
// line's top when the faces share one baseline.
struct Run {
    std::size_t begin = 0, length = 0;
    void* face = nullptr;               // the face at its size; null when no font opens (nothing drawn)
    const std::string* file = nullptr;  // the face's file
    float x = 0, width = 0;
    float rise = 0;
};
// The runs of one line (no '\n'), in order; `out` is reused.
void runs(const std::string& fontFile, float size, std::string_view utf8Line, std::vector<Run>& out);
// The SDL_ttf font that draws the run (opened when first asked for: SDL_ttf is loaded then); null
// when there is none.
TTF_Font* nativeFont(const Run& run);
// Whether the run's face has a glyph of its own for the character.
bool hasGlyph(const Run& run, char32_t c);

// Forgets which file a font name stands for and the texts kept (not the open fonts and what
// they taught), e.g. when the resource search paths may now find another file under that name.
void clearCache();
// Texts kept at most per kind of result (shaped widths, wrapped lines); beyond it the text used
// least recently gives way.
inline constexpr std::size_t kMetricsCacheLimit = 4096;
std::size_t cachedMetrics();  // texts kept now, all kinds together
// Glyphs learnt at most per font and size beyond the Latin ones, which are always kept.
inline constexpr std::size_t kGlyphLimit = 4096;
// Fonts open at most, each a font file at one size with its SDL_ttf font; beyond it the one a
// text asked for least recently is closed (and what was resolved and kept is forgotten). A Run's
// face is valid until a later call opens one beyond the bound.
inline constexpr std::size_t kOpenFaceLimit = 128;
std::size_t openFaces();  // open now
// SDL_ttf fonts closed so far: a font opened later may take the address of one closed, so what is
// kept by nativeFont()'s pointer is stale once this moves.
std::uint64_t nativeFontsClosed();

}  // namespace Font
}  // namespace engine
