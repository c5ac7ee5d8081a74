#pragma once
// Real font metrics through SDL2_ttf, also headless (TTF needs no window). Fractional sizes are
// honoured; opened fonts are cached by file and size, and the metrics of measure, wrap and
// lineHeight by font name, size and text (and width), since layouts measure the same texts over
// and over.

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

// Forgets the cached metrics (not the open fonts), e.g. when the resource search paths may now
// find another file under the same name. The cache also empties itself when it is full.
void clearCache();
// Metrics held at most per kind of result before the cache empties itself.
inline constexpr std::size_t kMetricsCacheLimit = 4096;
std::size_t cachedMetrics();  // entries held now, all kinds together

}  // namespace Font
}  // namespace engine
