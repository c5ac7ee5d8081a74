#include "tutorial/MainLineSteps.h"

#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialRegistry.h"
#include "tutorial/TutorialTargets.h"

namespace TutorialManager {

namespace {

namespace names = TutorialRegistry::names;

// The first blueprint's build button in the shipyard's list.
std::optional<Target> shipyardBuild() {
    return childOf(names::ShipyardBlueprint, 1, {"btn_red"});
}

// The choose button of the first ship offered for a line-up slot.
std::optional<Target> shipChoice() { return childOf(names::ShipChoice, 1, {"btn_red"}); }

// The shop button of the harbour HUD, with its fixed adjustment: a little up and right, narrower.
std::optional<Target> shopButton() {
    auto t = hudWidget({"bottomLeft", "btn_shop"});
    if (!t) return t;
    shift(*t, 2, 5);
    t->width -= 10;
    t->pass.size.width -= 10;
    return t;
}

}  // namespace

void onStep01() { point(building(names::ShipyardBuilding), "onStep01"); }
void onStep02() { point(shipyardBuild(), "onStep02"); }
// The player names the ship; the build reply closes the popup.
void onStep03() {}
// Closing the shipyard runs the next step from its own close.
void onStep04() { TutorialRegistry::act(names::CloseShipyard); }

void onStep05() { point(marineButton(), "onStep05"); }
void onStep06() { point(childOf(names::LineupSlot, 2, {"ship_bg"}), "onStep06"); }
void onStep07() { point(shipChoice(), "onStep07"); }
void onStep08() { TutorialRegistry::act(names::CloseLineup); }

void onStep09() { point(campaignButton(), "onStep09"); }
void onStep10() { point(campaignIcon(), "onStep10"); }
void onStep11() { point(stageFight(), "onStep11"); }
// The level-up popup, then the battle-over screen and the stage list reopening.
void onStep12() {}
void onStep13() {}
// The harbour entry behind the back button resumes from the fight's checkpoint 15.
void onStep14() {
    auto t = backButton("topLeft");
    point(t, "onStep14");
    ++state().step;
}
void onStep15() {}

void onStep16() { point(shopButton(), "onStep16"); }
// The senior scouting card under a dimmed shop.
void onStep17() {
    auto t = topWidget({"panel_spy", "panel_spy_zj"});
    if (!t) return;
    createScoutingOverlay({t->width, t->height}, t->pass, t->host);
    WebMark("onStep17");
}
void onStep18() { point(topWidget({"panel_btn", "btn_1"}), "onStep18"); }
void onStep19() { TutorialRegistry::act(names::CloseShop); }

void onStep20() { point(building(names::ShipyardBuilding), "onStep20"); }
void onStep21() { point(shipyardBuild(), "onStep21"); }
void onStep22() {}
void onStep23() { TutorialRegistry::act(names::CloseShipyard); }

void onStep24() { point(marineButton(), "onStep24"); }
void onStep25() { point(childOf(names::LineupSlot, 3, {"ship_bg"}), "onStep25"); }
void onStep26() { point(shipChoice(), "onStep26"); }
void onStep27() { TutorialRegistry::act(names::CloseLineup); }

void fillMainLineSteps(StepTable& table) {
    void (*const steps[])() = {onStep01, onStep02, onStep03, onStep04, onStep05, onStep06, onStep07, onStep08, onStep09,
                               onStep10, onStep11, onStep12, onStep13, onStep14, onStep15, onStep16, onStep17, onStep18,
                               onStep19, onStep20, onStep21, onStep22, onStep23, onStep24, onStep25, onStep26, onStep27};
    std::size_t n = 1;
    for (auto* fn : steps) table.onStep[n++] = fn;
}

}  // namespace TutorialManager
