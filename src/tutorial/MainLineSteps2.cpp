/*
 * Fills main-line slots 28 to 57 with functions that each highlight one widget or do nothing while
 * a screen changes. RunStep calls them one at a time as its counter climbs, so their order is the
 * order of the player's taps. Some move the shared counter on once more, which passes over the
 * number after them.
 */
#include "tutorial/MainLineSteps2.h"

#include "tutorial/TutorialRegistry.h"
#include "tutorial/TutorialTargets.h"

#include <optional>
#include <string_view>

namespace TutorialManager {

namespace {

std::optional<Target> weaponSlot() { return topWidget({"up", "weapon", "bg"}); }

// The next RunStep runs the state two numbers on.
void skipNext() { ++state().step; }

}  // namespace

void onStep28() { point(campaignButton(), "onStep28"); }
void onStep29() { point(campaignIcon(), "onStep29"); }
void onStep30() { point(stageFight(), "onStep30"); }
// The level-up popup opening and closing.
void onStep31() {}
// An empty step still takes up one RunStep: the old highlight goes and the counter moves on.
void onStep32() {}
// Counter 33 becomes 34 here, so the next RunStep reaches 35, just as a harbour entry with
// checkpoint 34 stored does.
void onStep33() {
    point(backButton("topLeft"), "onStep33");
    skipNext();
}
void onStep34() {}

void onStep35() { point(marineButton(), "onStep35"); }
void onStep36() { point(middleShip(), "onStep36"); }
void onStep37() { point(topWidget({"btn_red2"}), "onStep37"); }
void onStep38() { point(topWidget({"btn_red"}), "onStep38"); }
void onStep39() { point(backButton("back"), "onStep39"); }
// The ship card and the line-up closing behind the upgrade screen.
void onStep40() {}
void onStep41() {}

void onStep42() { point(campaignButton(), "onStep42"); }
void onStep43() { point(campaignIcon(), "onStep43"); }
void onStep44() { point(stageFight(), "onStep44"); }
void onStep45() {}
void onStep46() {}
void onStep47() {
    point(backButton("topLeft"), "onStep47");
    skipNext();
}
void onStep48() {}

void onStep49() { point(marineButton(), "onStep49"); }
void onStep50() { point(weaponSlot(), "onStep50"); }
void onStep51() {
    point(childOf(TutorialRegistry::names::PartsFirstRow, 0, {"btn_red"}), "onStep51");
}
void onStep52() { point(weaponSlot(), "onStep52"); }
void onStep53() {
    point(topWidget({"btn_red2"}), "onStep53");
    skipNext();
}
void onStep54() {}
void onStep55() { point(topWidget({"btn_red"}), "onStep55"); }
// Leaves the counter at 57, so the next RunStep reaches 58; onStep58 comes only at 59.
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
    // Position alone decides the slot: onStep28 goes to 28 and the last entry, onStep57, to 57. An
    // entry added in between would shift all those after it.
    std::size_t n = 28;
    for (auto* fn : steps) table.onStep[n++] = fn;
}

}  // namespace TutorialManager
