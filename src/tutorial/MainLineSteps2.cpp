#include "tutorial/MainLineSteps2.h"

#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "parts/PartsChangePanel.h"
#include "toolkit/List.h"
#include "tutorial/TutorialTargets.h"

#include <optional>
#include <string_view>

namespace TutorialManager {

namespace {

// --- targets, with the fixed adjustments of their kind ----------------------------------------

std::optional<Target> campaignButton() {
    auto t = hudWidget({"bottomRight", "btn_campaign"});
    if (t) shift(*t, -5, 5);
    return t;
}

std::optional<Target> lineupButton() {
    auto t = hudWidget({"bottomRight", "btn_marine"});
    if (t) shift(*t, 0, 5);
    return t;
}

std::optional<Target> campaignIcon() {
    auto t = nodeTarget(MainWorldCampaignScene::getGuidestep(), hudContainer());
    if (t) hole(*t, 110, 85);
    return t;
}

// The fight button of the newest playable stage on the stage list.
std::optional<Target> fightButton() {
    ListItem* row = MainWorldStageSelectNormalPanel::getGuidestep();
    if (!row) return std::nullopt;
    return childOf(row->view().get(), {"liteFront", "btn_25_fight"});
}

// A back button of the top screen ("topLeft" of the stage list, "back" of the upgrade screens).
std::optional<Target> backButton(std::string_view name) {
    auto t = topWidget({name});
    if (t) hole(*t, 90, 40);
    return t;
}

// The ship shown in the middle of the line-up: the pager holds every card, so the touch box and
// the hole are cut to the card in view.
std::optional<Target> middleShip() {
    auto t = topWidget({"middle"});
    if (!t) return t;
    t->pass.origin.y = 150;
    t->pass.size.height = 295;
    t->height = 295;
    return t;
}

std::optional<Target> weaponSlot() { return topWidget({"up", "weapon", "bg"}); }

// The next RunStep runs the state two numbers on.
void skipNext() { ++state().step; }

}  // namespace

void onStep28() { point(campaignButton(), "onStep28"); }
void onStep29() { point(campaignIcon(), "onStep29"); }
void onStep30() { point(fightButton(), "onStep30"); }
// The level-up popup opening and closing.
void onStep31() {}
void onStep32() {}
void onStep33() {
    point(backButton("topLeft"), "onStep33");
    skipNext();
}
void onStep34() {}

void onStep35() { point(lineupButton(), "onStep35"); }
void onStep36() { point(middleShip(), "onStep36"); }
void onStep37() { point(topWidget({"btn_red2"}), "onStep37"); }
void onStep38() { point(topWidget({"btn_red"}), "onStep38"); }
void onStep39() { point(backButton("back"), "onStep39"); }
// The ship card and the line-up closing behind the upgrade screen.
void onStep40() {}
void onStep41() {}

void onStep42() { point(campaignButton(), "onStep42"); }
void onStep43() { point(campaignIcon(), "onStep43"); }
void onStep44() { point(fightButton(), "onStep44"); }
void onStep45() {}
void onStep46() {}
void onStep47() {
    point(backButton("topLeft"), "onStep47");
    skipNext();
}
void onStep48() {}

void onStep49() { point(lineupButton(), "onStep49"); }
void onStep50() { point(weaponSlot(), "onStep50"); }
void onStep51() {
    engine::Node* row = PartsChangePanel::getGuidestep();
    point(row ? childOf(row, {"btn_red"}) : std::nullopt, "onStep51");
}
void onStep52() { point(weaponSlot(), "onStep52"); }
void onStep53() {
    point(topWidget({"btn_red2"}), "onStep53");
    skipNext();
}
void onStep54() {}
void onStep55() { point(topWidget({"btn_red"}), "onStep55"); }
void onStep56() {
    point(backButton("back"), "onStep56");
    skipNext();
}
// Also run by state 58, as the line-up closes behind the part upgrade screen.
void onStep57() {}

void fillMainLineSteps2(StepTable& table) {
    void (*const steps[])() = {onStep28, onStep29, onStep30, onStep31, onStep32, onStep33, onStep34, onStep35,
                               onStep36, onStep37, onStep38, onStep39, onStep40, onStep41, onStep42, onStep43,
                               onStep44, onStep45, onStep46, onStep47, onStep48, onStep49, onStep50, onStep51,
                               onStep52, onStep53, onStep54, onStep55, onStep56, onStep57};
    std::size_t n = 28;
    for (auto* fn : steps) table.onStep[n++] = fn;
}

}  // namespace TutorialManager
