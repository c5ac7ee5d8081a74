#include "tutorial/TutorialOverlay.h"

#include "tutorial/TutorialManager.h"

namespace TutorialManager {

namespace {
const std::vector<int> kNoSpeakers;
const std::vector<std::string> kNoTexts{std::string()};
}  // namespace

int arrowSide(std::string_view) { return 0; }
const std::vector<int>& dialogueSpeakers(std::string_view) { return kNoSpeakers; }
const std::vector<std::string>& dialogueTexts(std::string_view) { return kNoTexts; }
void buildDialogueTexts() {}

void createGuideOverlay(engine::Vec2, float, float, engine::Rect, std::string_view) {
    state().currentOverlay = engine::Node::create();
}

void createDialogueOnlyOverlay(std::string_view, std::function<void()>, engine::Node* host) {
    state().currentOverlay = engine::Node::create();
    if (host) host->addChild(state().currentOverlay);
}

void createScoutingOverlay(engine::Vec2, engine::Size, engine::Rect, engine::Node* host) {
    state().currentOverlay = engine::Node::create();
    if (host) host->addChild(state().currentOverlay);
}

void appendColourText(ColorLabel&, std::string_view) {}
void nextDialoguePage() {}
void showPointerPhase() {}
bool dialogueShown() { return false; }

}  // namespace TutorialManager
