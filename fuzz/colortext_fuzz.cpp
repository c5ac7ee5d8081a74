// The coloured-text markup: the input is a text with "#RRGGBB...#" runs, laid out as a coloured
// block of a width and font size the selector picks, with as many colours as the selector says,
// then appended to in the ways the screens do.
//
// Input: one selector byte, then the text.

#include "support/FuzzEnv.h"

#include "engine/Director.h"
#include "frame/ColorLabel.h"
#include "frame/Config.h"

#include <array>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::setUp();
    const fuzz::Input in = fuzz::split(data, size);
    static constexpr float kWidths[] = {0, 1, 120, 480};
    static constexpr float kSizes[] = {1, 18, 24, 36};
    const float width = kWidths[in.selector & 3];
    const float fontSize = kSizes[(in.selector >> 2) & 3];
    std::vector<std::array<int, 3>> colours;
    for (int i = 0; i < (in.selector >> 4); ++i) colours.push_back({255 * (i & 1), 222, -i * 40});
    const std::string text(in.rest);
    auto block = GlobalSystem::getColorText(width, 20, fontSize, text, colours);
    block->addString(text, std::string(Config::RES_FONT_UI_PATH), {255, 0, 0}, true, 14, false);
    block->addStarImg("ui_common/star.png", 0.5f);
    block->addString(text, "", {0, 255, 0});
    return 0;
}
