#pragma once
// Real font metrics through SDL2_ttf, also headless (TTF needs no window). Fractional sizes are
// honoured; opened fonts are cached by file and size.
//
// Text is measured from each font's glyph advances (FreeType's, the ones the shaping engine
// places glyphs by) and glyph boxes, learnt once per font and size, so a new text costs a few
// lookups per character and measures exactly as SDL_ttf draws it. Only text that needs the
// shaping engine (fonts that kern or join letters, scripts that combine or run right to left,
// control characters) goes through it; those results, and the lines that wrapping them gives,
// are kept for the texts used most recently, up to a bound.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {
namespace Font {

std::string defaultFontFile();  // an installed TTF (DejaVu Sans, else WenQuanYi Micro Hei)
Size measure(const std::string& fontFile, float size, std::string_view utf8Line);  // one line
float lineHeight(const std::string& fontFile, float size);
// Honours '\n'; breaks at spaces, else between characters (CJK has no spaces).
std::vector<std::string> wrap(const std::string& fontFile, float size, std::string_view utf8, float maxWidth);
// The cached SDL_ttf font behind these metrics (owned by the cache; null when no font opens), so a
// window backend draws text exactly as it was measured.
TTF_Font* nativeFont(const std::string& fontFile, float size);

// Forgets which file a font name stands for and the texts kept (not the open fonts and what
// they taught), e.g. when the resource search paths may now find another file under that name.
void clearCache();
// Texts kept at most per kind of result (shaped widths, wrapped lines); beyond it the text used
// least recently gives way.
inline constexpr std::size_t kMetricsCacheLimit = 4096;
std::size_t cachedMetrics();  // texts kept now, all kinds together
// Glyphs learnt at most per font and size beyond the Latin ones, which are always kept.
inline constexpr std::size_t kGlyphLimit = 4096;

}  // namespace Font
}  // namespace engine
