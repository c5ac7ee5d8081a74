#pragma once
// The highlight a tutorial step lays over the open screen: an arrow beside the target, a flashing
// frame around it and a touch layer that lets only touches on the target through; before pointing
// it may show a guide dialogue tapped through page by page. One overlay at a time, held in
// TutorialManager::state().currentOverlay.

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ColorLabel;

namespace TutorialManager {

inline constexpr int ARROW_ABOVE = 1;
inline constexpr int ARROW_BELOW = 2;
inline constexpr int ARROW_LEFT = 3;
inline constexpr int ARROW_RIGHT = 4;
inline constexpr int SPEAKER_GUIDE = 1;
inline constexpr int SPEAKER_PLAYER = 2;

// The side of the target the step's arrow stands on; 0 for a name without a row.
int arrowSide(std::string_view step);
// One speaker per dialogue page; empty when the step shows no dialogue.
const std::vector<int>& dialogueSpeakers(std::string_view step);
// The page texts (locale texts); one empty text for a step without a dialogue.
const std::vector<std::string>& dialogueTexts(std::string_view step);
// Looks every dialogue key up in the locale; once per run.
void buildDialogueTexts();

// Builds a new overlay into currentOverlay (not attached). Centre and pass rectangle in world
// coordinates; width and height are the hole's and the frame's.
void createGuideOverlay(engine::Vec2 centre, float width, float height, engine::Rect pass, std::string_view step);
// A dimmed screen with the first dialogue page of `key`; a touch anywhere is swallowed and calls
// `finish`. Builds currentOverlay and attaches it to `host`.
void createDialogueOnlyOverlay(std::string_view key, std::function<void()> finish, engine::Node* host);
// The shop's scouting card: the screen dimmed (alpha 150) but for a hole over the card, the arrow
// at its right, no dialogue; only touches that begin in r reach the screen. r is the card's world
// box (the hole and the arrow stand on it; a zero size takes r's). Attaches to `host`; the caller
// sends the step's mark.
void createScoutingOverlay(engine::Size size, engine::Rect r, engine::Node* host);

// The speaker's portrait: the guide girl with her blinking eyes, or (any other value) the player's
// head portrait.
engine::Node::Ptr speakerPortrait(int speaker);

// Adds a text of plain and "#RRGGBB...#" coloured runs to a label.
void appendColourText(ColorLabel& label, std::string_view text);
// The dialogue's page turn and the switch to pointing (the dim layer's touch runs these).
void nextDialoguePage();
void showPointerPhase();
// True while the current overlay shows its dialogue: touches turn its pages.
bool dialogueShown();
// A story talk plays over the screen (true) or has ended (false). Meanwhile the step's highlight
// is hidden: on the HUD, above a talk on the map, it would cover the talk's first words and swallow
// every tap on the talk outside the highlighted widget, which lies under the talk. The highlight
// held comes back when the talk ends.
void holdOverlay(bool held);

}  // namespace TutorialManager
