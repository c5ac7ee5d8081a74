#pragma once
// Floating gain texts and small display widgets: ColorText (a number or short code in picture
// glyphs that rises, holds, fades and removes itself) and SkillNameText (a skill name on a banner
// that pops up, rises, holds, fades and removes itself).

#include "engine/Sprite.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace components {

// How a text rises and goes: rise by upTo points, hold, fade; delay before it shows.
struct RiseOptions {
    std::optional<float> upTo;
    std::optional<double> hold;
    std::optional<double> delay;
};

class ColorText : public engine::Node {
public:
    struct Segment {
        std::string text;
        std::string color;  // "blue", "gold", "pink", "red", "yellow", or empty
    };

    // The glyphs of every character of the segments (a character without a glyph is left out),
    // after the lead image when one is given, in one row centred on the node, all hidden.
    static std::shared_ptr<ColorText> create(const std::vector<Segment>& segments,
                                             const std::string& leadImage = "");

    // Rises 100 points in 0.5 s (back-out), holds 0.5 s, fades 0.4 s, then goes.
    void slow(const RiseOptions& opts = {});
    // Rises 300 points in 0.3 s while growing to 1.2, holds 0.5 s, fades 0.4 s, then goes.
    void quick(const RiseOptions& opts = {});
    void showAllImgs();
    void destory();

    const std::vector<std::shared_ptr<engine::Sprite>>& imgs() const { return imgs_; }

private:
    void rise(float upTo, double moveSeconds, double hold, double delay, bool grow);

    std::vector<std::shared_ptr<engine::Sprite>> imgs_;
};

class SkillNameText : public engine::Sprite {
public:
    // The banner "ui_battle/skill_bg" with the text (60 points, white, centred) on it.
    static std::shared_ptr<SkillNameText> create(const std::string& text);
    void quick(const RiseOptions& opts = {});
    void destory();
};

}  // namespace components
