#include "tutorial/MainLineSteps.h"

#include "tutorial/TutorialTargets.h"

#include "harbour/BuildingOptData.h"
#include "lineup/MarinePanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "ships/ShipChangePanel.h"
#include "toolkit/List.h"

namespace TutorialManager {

namespace {

// The first blueprint's build button in the shipyard's list.
std::optional<Target> shipyardBuild() {
    ListItem* row = ShipyardPanel::getGuidestep();
    return row ? childOf(row->view().get(), {"btn_red"}) : std::nullopt;
}

// The line-up button of the harbour HUD, lifted a little over its frame.
std::optional<Target> marineButton() {
    auto t = hudWidget({"bottomRight", "btn_marine"});
    if (t) shift(*t, 0, 5);
    return t;
}

// The choose button of the first ship offered for a line-up slot.
std::optional<Target> shipChoice() { return childOf(ShipChangePanel::getGuidestep(), {"btn_red"}); }

}  // namespace

void onStep01() { point(building(BUILD_SHIPFACTORY), "onStep01"); }
void onStep02() { point(shipyardBuild(), "onStep02"); }
// The player names the ship; the build reply closes the popup.
void onStep03() {}
// Closing the shipyard runs the next step from its own close.
void onStep04() { ShipyardPanel::onCloseBtnClicked(); }

void onStep05() { point(marineButton(), "onStep05"); }
void onStep06() { point(childOf(MarinePanel::getTutorial_1(), {"ship_bg"}), "onStep06"); }
void onStep07() { point(shipChoice(), "onStep07"); }
void onStep08() { MarinePanel::onCloseBtnClicked(); }

void fillMainLineSteps(StepTable& table) {
    auto& s = table.onStep;
    s[1] = onStep01;
    s[2] = onStep02;
    s[3] = onStep03;
    s[4] = onStep04;
    s[5] = onStep05;
    s[6] = onStep06;
    s[7] = onStep07;
    s[8] = onStep08;
}

}  // namespace TutorialManager
