#pragma once
// Toasts and pop-ups on the alert layer (origin at the screen centre).
//
// A toast is a strip image with its text over it, both centred on the toast's origin, fading as
// one. Each new toast restacks the live ones, newest lowest, at y 61, 122, 183, ... (x stays as
// given); a toast holds 1.5 s, fades over 2 s and is gone. When a toast ends the others stay
// where they are until the next one arrives.

#include "frame/Config_LocaleText.h"

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/Node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace GlobalSystem {

inline constexpr float TOAST_FONT_SIZE = 24;
inline constexpr float POPUP_FONT_SIZE = 36;
inline constexpr float TOAST_SPACING = 61;
inline constexpr double TOAST_HOLD = 1.5;
inline constexpr double TOAST_FADE = 2;
inline constexpr double POPUP_TIME = 2;
inline constexpr double QUESTION_FADE = 3;
// Where the number pop-up ends, whatever its start.
inline constexpr engine::Vec2 POPUP_TARGET{0, 200};

// One piece of a coloured toast.
struct ColorSegment {
    std::string str;
    int r = 255, g = 255, b = 255;
};

// The parent is accepted and not used: toasts always go to the alert layer. The text is in the
// given colour only with the colour flag; otherwise white. y is replaced by the stacking.
void Wind_Words(engine::Node* parent, const std::string& text, int r, int g, int b, float x = 0, float y = 0,
                bool colorFlag = false);
// One toast of segments, each in its own colour, in a row centred on the toast's origin.
void Wind_Words_Multi_Color(engine::Node* parent, float x, float y, const std::vector<ColorSegment>& segments);
// A 36-point label at (x, y) that moves to (0, 200) while fading over 2 s, then is removed.
// The parent is not used.
std::shared_ptr<engine::Label> Add_NumForPart(engine::Node* parent, const std::string& text, engine::Color3B color,
                                              float x = 0, float y = 0);
// A 36-point label added to the parent (the alert layer when none) that fades out over the
// seconds and is then removed from it.
std::shared_ptr<engine::Label> Wind_WordsForQuestion(engine::Node* parent, const std::string& text,
                                                     engine::Color3B color, float x = 0, float y = 0,
                                                     double seconds = QUESTION_FADE);
// A white toast at the origin.
void globalWindWords(const std::string& text);
// The white toast of a text, and of a locale text with its placeholders filled: what most
// screens and controllers show.
inline void toast(const std::string& text) { Wind_Words(nullptr, text, 255, 255, 255); }
template <class... A>
void toastKey(std::string_view key, const A&... args) {
    toast(Config_LocaleText::lang(key, args...));
}

// The widest a quoted name stands in a toast: a name of the longest length a player may type fits
// whole, and the sentence around it stays inside the window.
inline constexpr float QUOTED_NAME_WIDTH = 480;
// A name another player chose (or the server sent), as a toast quotes it: its first line that is
// not blank, cut with "…" where it is wider than QUOTED_NAME_WIDTH, so that a name of many lines
// or of one endless line leaves the toast one line high. The game's own texts keep their lines.
std::string quotedName(std::string_view name);

// The live toasts, oldest first.
std::vector<std::shared_ptr<engine::Node>> liveToasts();

// No live toasts (load time, client restart, tests).
void loadToasts();

}  // namespace GlobalSystem
