/*
 * Holds the step handlers of six level branches and fills the table that maps a branch index to
 * its handler. A step usually finds a widget, passes it to point with a text key and a mark, and
 * returns; a later event advances the index and runs the next handler. The branches share
 * state().branch_index, which pointBack moves by one extra, and end through endBranch, called
 * either by a table step or by the finish callback of a dialogue overlay. Empty handlers keep the
 * numbering in line with events that need no guidance.
 */
#include "tutorial/BranchSteps2.h"

#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialRegistry.h"
#include "tutorial/TutorialTargets.h"

namespace TutorialManager {

namespace {

namespace names = TutorialRegistry::names;

// The stage list's back button; the harbour entry that its tap brings then runs the index after
// the next, so the empty one in between is skipped.
void pointBack(std::string_view key, std::string_view mark) {
    point(backButton("topLeft"), key, mark);
    // Called from step 3, this makes step 5 the next to run and step 4 the one passed over. The
    // increment does not depend on whether the button was found.
    ++state().branch_index;
}

}  // namespace

// --- level 12: the challenge hub ----------------------------------------------------------------

void lvl12_onStep01() {}
void lvl12_onStep02() {}
void lvl12_onStep03() { pointBack("lvl12_onStep03", "lvl12_onStep03"); }
void lvl12_onStep04() {}
void lvl12_onStep05() { point(hudSquareButton("btn_ship", 0), "lvl12_onStep05"); }
// This step has no widget to point at, so it shows words only. Without a top panel it returns
// early, and neither the overlay nor the mark is made.
void lvl12_onStep06() {
    engine::Node* host = topPanelLayout();
    if (!host) return;
    createDialogueOnlyOverlay("lvl12_onStep06", StepFinishLvl12, host);
    WebMark("lvl12_onStep06");
}
// Not in the step table: the overlay of step 6 receives it as its callback, and it closes the
// branch in place of a seventh step.
void StepFinishLvl12() {
    RemovePanel();
    endBranch();
}

// --- level 13: the first-recharge offer ------------------------------------------------------------

void lvl13_onStep01() {}
void lvl13_onStep02() {}
void lvl13_onStep03() { pointBack("lvl13_onStep03", "lvl13_onStep03"); }
void lvl13_onStep04() {}
void lvl13_onStep05() { point(hudSquareButton("btn_huodong", 5), "lvl13_onStep05"); }
void lvl13_onStep06() {
    RemovePanel();
    endBranch();
}

// --- level 14: the science centre -----------------------------------------------------------------

void lvl14_onStep01() {}
void lvl14_onStep02() {}
// The key is the one lvl10_onStep03 uses, while the mark stays this step's own, so the two
// arguments must not be merged here.
void lvl14_onStep03() { pointBack("lvl10_onStep03", "lvl14_onStep03"); }
void lvl14_onStep04() {}
void lvl14_onStep05() { point(building(names::ScienceCentreBuilding), "lvl14_onStep05"); }
void lvl14_onStep06() { point(childOf(names::ScienceFirstItem, 0, {"btn_red"}), "lvl14_onStep06"); }
void lvl14_onStep07() {
    CleanPanel();
    endBranch();
}

// --- level 17: the elite campaign ------------------------------------------------------------------

void lvl20_onStep01() {}
void lvl20_onStep02() { point(topWidget({"btn_close"}), "lvl20_onStep02"); }
void lvl20_onStep03() {
    auto t = topWidget({"topRight"});
    // The hole is set to 70 by 70 only on a target that was found; point is called either way and
    // receives the empty target otherwise.
    if (t) hole(*t, 70, 70);
    point(t, "lvl20_onStep03");
}
void lvl20_onStep04() { point(hudWidget({"top", "btn_special"}), "lvl20_onStep04"); }
// Like lvl12_onStep06, but hung on the HUD container, because this branch ends in the harbour and
// not on a panel.
void lvl20_onStep05() {
    engine::Node* host = hudContainer();
    if (!host) return;
    createDialogueOnlyOverlay("lvl20_onStep05", StepFinish_lvl20, host);
    WebMark("lvl20_onStep05");
}
void lvl20_onStep06() {}
void lvl20_onStep07() {}
void StepFinish_lvl20() {
    RemovePanel();
    endBranch();
}

// --- level 18: the guild ------------------------------------------------------------------------------

void lvl18_onStep01() {}
void lvl18_onStep02() {}
void lvl18_onStep03() { pointBack("lvl18_onStep03", "lvl18_onStep03"); }
void lvl18_onStep04() {}
// The pass box is the view's, widened by the image's: the view shows only the building's plate
// (the image is its hidden tap area), and a box without the image would swallow the tap itself:
// the highlighted building would take no tap, and the branch could go no further.
void lvl18_onStep05() {
    auto t = building(names::StaffBuilding, true);
    // Both lookups must succeed before the boxes are joined. The union can only enlarge the pass
    // box, so the plate stays tappable along with the image.
    if (auto image = building(names::StaffBuilding); t && image) t->pass = t->pass.unionWith(image->pass);
    point(t, "lvl18_onStep05");
}
void lvl18_onStep06() {
    // Spe_flag is dropped before endBranch, so whatever endBranch goes on to run already sees it
    // cleared. lvl19_onStep13 keeps the same order.
    state().Spe_flag = false;
    CleanPanel();
    endBranch();
}
void lvl18_onStep07() {}

// --- level 19: plunder ---------------------------------------------------------------------------------

void lvl19_onStep01() {}
void lvl19_onStep02() {}
void lvl19_onStep03() { pointBack("lvl19_onStep03", "lvl19_onStep03"); }
void lvl19_onStep04() {}
void lvl19_onStep05() { point(hudSquareButton("btn_ship", 5), "lvl19_onStep05"); }
void lvl19_onStep06() { point(childOf(names::HubPlunderCard, 0, {"liteBack"}), "lvl19_onStep06"); }
void lvl19_onStep07() {
    auto t = topWidget({"piece_kongjian", "piece_6"});
    if (t) {
        // Moves the target 10 left and 15 up from the piece's own place, then sets a hole of 100
        // by 100.
        shift(*t, -10, 15);
        hole(*t, 100, 100);
    }
    point(t, "lvl19_onStep07");
}
void lvl19_onStep08() { point(topWidget({"btn_red"}), "lvl19_onStep08", ""); }
void lvl19_onStep09() {
    point(childOf(names::PlunderFirstRow, 0, {"btn_red"}), "lvl19_onStep09");
}
void lvl19_onStep10() { point(topWidget({"liteContainerBack"}), "lvl19_onStep10"); }
void lvl19_onStep11() {}
void lvl19_onStep12() { point(topWidget({"btn_hecheng"}), "lvl19_onStep12"); }
void lvl19_onStep13() {
    state().Spe_flag = false;
    CleanPanel();
    endBranch();
}
void lvl19_onStep14() {}

// Slot 0 is null so that the index equals the step number: index 5 of lvl12 is lvl12_onStep05. The
// handlers must stay in order without gaps, since a step left out would shift the later ones
// against the index that pointBack advances.
void fillBranchSteps2(StepTable& t) {
    t.lvl12 = {nullptr, lvl12_onStep01, lvl12_onStep02, lvl12_onStep03, lvl12_onStep04, lvl12_onStep05, lvl12_onStep06};
    t.lvl13 = {nullptr, lvl13_onStep01, lvl13_onStep02, lvl13_onStep03, lvl13_onStep04, lvl13_onStep05, lvl13_onStep06};
    t.lvl14 = {nullptr,        lvl14_onStep01, lvl14_onStep02, lvl14_onStep03,
               lvl14_onStep04, lvl14_onStep05, lvl14_onStep06, lvl14_onStep07};
    t.lvl20 = {nullptr,        lvl20_onStep01, lvl20_onStep02, lvl20_onStep03,
               lvl20_onStep04, lvl20_onStep05, lvl20_onStep06, lvl20_onStep07};
    t.lvl18 = {nullptr,        lvl18_onStep01, lvl18_onStep02, lvl18_onStep03,
               lvl18_onStep04, lvl18_onStep05, lvl18_onStep06, lvl18_onStep07};
    t.lvl19 = {nullptr,        lvl19_onStep01, lvl19_onStep02, lvl19_onStep03, lvl19_onStep04,
               lvl19_onStep05, lvl19_onStep06, lvl19_onStep07, lvl19_onStep08, lvl19_onStep09,
               lvl19_onStep10, lvl19_onStep11, lvl19_onStep12, lvl19_onStep13, lvl19_onStep14};
}

}  // namespace TutorialManager
