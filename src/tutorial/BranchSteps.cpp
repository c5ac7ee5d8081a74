#include "tutorial/BranchSteps.h"

#include "tutorial/TutorialRegistry.h"
#include "tutorial/TutorialTargets.h"

namespace TutorialManager {

namespace {

namespace names = TutorialRegistry::names;

}  // namespace

// --- lvl_8 ----------------------------------------------------------------------------------------

void lvl8_onStep01() {}
void lvl8_onStep02() {}
void lvl8_onStep03() { point(backButton("topLeft"), "lvl8_onStep03"); }
void lvl8_onStep04() { point(hudSquareButton("btn_huodong", 5), "lvl8_onStep04"); }

void lvl8_onStep05() {
    TutorialRegistry::act(names::ShowWelfarePage, 5);
    RemovePanel();
    endBranch();
}

// --- lvl_9 ----------------------------------------------------------------------------------------

void lvl9_onStep01() {}
void lvl9_onStep02() {}

void lvl9_onStep03() {
    point(backButton("topLeft"), "lvl9_onStep03");
    ++state().branch_index;  // the harbour entry runs index 5
}

void lvl9_onStep04() {}
void lvl9_onStep05() { point(hudWidget({"bottomRight", "sys_btn", "open_btn"}), "lvl9_onStep05"); }

// The menu's entries are shown only after this step runs (the toggle advances first), so the
// target is found hidden in its place.
void lvl9_onStep06() {
    auto t = hudWidget({"bottomRight", "sys_btn", "supply_btn"});
    if (t) shift(*t, 10, -5);
    point(t, "lvl9_onStep08", "lvl9_onStep08");
}

void lvl9_onStep07() { point(topWidget({"btn_normal_supply"}), "lvl9_onStep06", "lvl9_onStep06"); }

void lvl9_onStep08() {
    CleanPanel();
    endBranch();
}

// --- lvl_10 ---------------------------------------------------------------------------------------

void lvl10_onStep01() {}
void lvl10_onStep02() {}
void lvl10_onStep03() { point(backButton("topLeft"), "lvl10_onStep03"); }
void lvl10_onStep04() { point(hudSquareButton("btn_huodong", 5), "lvl10_onStep04"); }

void lvl10_onStep05() {
    TutorialRegistry::act(names::ShowWelfarePage, 6);
    point(childOf(names::WelfareFirstRow, 0, {"btn"}), "lvl10_onStep05");
}

void lvl10_onStep06() { RemovePanel(); }

// Closing the welfare centre runs the next index at once: nothing may follow the call.
void lvl10_onStep07() { TutorialRegistry::act(names::WelfareChanged); }

void lvl10_onStep08() { point(building(names::ShipyardBuilding), "lvl10_onStep08"); }
void lvl10_onStep09() { point(childOf(names::ShipyardBlueprint, 2, {"btn_red"}), "lvl10_onStep09"); }
void lvl10_onStep10() {}
void lvl10_onStep11() { TutorialRegistry::act(names::CloseShipyard); }

void lvl10_onStep12() { point(marineButton(), "lvl10_onStep12"); }

// The slot list moves 200 up by an action that has not run yet: the target is shifted to where
// the slot will stand.
void lvl10_onStep13() {
    TutorialRegistry::act(names::RaiseLineupSlots);
    auto t = childOf(names::LineupSlot, 4, {"ship_bg"});
    if (t) shift(*t, 0, 200);
    point(t, "lvl10_onStep13");
}

void lvl10_onStep14() { point(childOf(names::ShipChoice, 2, {"btn_red"}), "lvl10_onStep14"); }
void lvl10_onStep15() { RunStep(); }

// The ship in the middle of the line-up: a tall box over the card, the arrow over its picture.
void lvl10_onStep16() {
    auto t = middleShip();
    if (t) t->centre.y = 300.95f;
    point(t, "lvl10_onStep16");
}

void lvl10_onStep17() { point(topWidget({"btn_red1"}), "lvl10_onStep17"); }
void lvl10_onStep18() { point(topWidget({"btn_red"}), "lvl10_onStep18"); }

void lvl10_onStep19() {
    RemovePanel();
    endBranch();
}

// --- the table ------------------------------------------------------------------------------------

void fillBranchSteps(StepTable& t) {
    t.lvl8 = {nullptr, lvl8_onStep01, lvl8_onStep02, lvl8_onStep03, lvl8_onStep04, lvl8_onStep05};
    t.lvl9 = {nullptr,       lvl9_onStep01, lvl9_onStep02, lvl9_onStep03, lvl9_onStep04,
              lvl9_onStep05, lvl9_onStep06, lvl9_onStep07, lvl9_onStep08};
    t.lvl10 = {nullptr,        lvl10_onStep01, lvl10_onStep02, lvl10_onStep03, lvl10_onStep04,
               lvl10_onStep05, lvl10_onStep06, lvl10_onStep07, lvl10_onStep08, lvl10_onStep09,
               lvl10_onStep10, lvl10_onStep11, lvl10_onStep12, lvl10_onStep13, lvl10_onStep14,
               lvl10_onStep15, lvl10_onStep16, lvl10_onStep17, lvl10_onStep18, lvl10_onStep19};
}

}  // namespace TutorialManager
