#include "tutorial/LateMainLineSteps.h"

#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialRegistry.h"
#include "tutorial/TutorialTargets.h"

namespace TutorialManager {

namespace {

int g_remouldSubStep = 0;

}  // namespace

int remouldSubStep() { return g_remouldSubStep; }

// --- the fourth stage ---------------------------------------------------------------------------

void onStep58() { point(campaignButton(), "onStep58"); }
void onStep59() { point(campaignIcon(), "onStep59"); }
void onStep60() { point(stageFight(), "onStep60"); }
void onStep61() {}
void onStep62() {
    point(backButton("topLeft"), "onStep62");
    // The harbour entry resumes from the fight's checkpoint 64; state 64 is never run from here.
    state().step += 1;
}
void onStep63() {}

// --- three skill upgrades -------------------------------------------------------------------------

void onStep64() { point(marineButton(), "onStep64"); }
void onStep65() { point(topWidget({"bottom", "normal_skill", "bg"}), "onStep65"); }
void onStep66() { point(topWidget({"btn_red"}), "onStep66"); }
void onStep66_1() { point(topWidget({"btn_red"}), "onStep66_1"); }
void onStep66_2() { point(topWidget({"btn_red"}), "onStep66_2"); }
void onStep67() { point(backButton("back"), "onStep67"); }
void onStep68() {}

// --- the fifth stage ----------------------------------------------------------------------------

void onStep69() { point(campaignButton(), "onStep69"); }
void onStep70() { point(campaignIcon(), "onStep70"); }
void onStep71() { point(stageFight(), "onStep71"); }
void onStep72() {}
void onStep73() {}
void onStep74() { point(backButton("topLeft"), "onStep74"); }
void onStep75() {}

// --- the part remould and the wait for level 15 ---------------------------------------------------

void onStep76() { point(marineButton(), "onStep76"); }
void onStep77() { point(topWidget({"up", "weapon", "bg"}), "onStep77"); }
void onStep78() { point(topWidget({"btn_red1"}), "onStep78"); }
void onStep79() {
    point(topWidget({"btn_red"}), "onStep79");
    g_remouldSubStep = 1;
}

// Runs at state 83 on every RunStep while the main line waits at 82: the three sub-steps after the
// remould, then only the wait.
void onStep80() {
    if (g_remouldSubStep != 0) {
        ++g_remouldSubStep;
        if (g_remouldSubStep == 2) {
            onStep80_1();
        } else if (g_remouldSubStep == 3) {
            onStep80_2();
        } else if (g_remouldSubStep >= 4) {
            onStep80_3();
            g_remouldSubStep = 0;
        }
    } else {
        RemovePanel();
    }
    state().step = 82;
}

void onStep80_1() { point(backButton("back"), "onStep80_1"); }
void onStep80_2() { point(campaignButton(), "onStep80_2"); }
void onStep80_3() {
    engine::Node* host = hudContainer();
    if (!host) return;
    createDialogueOnlyOverlay("onStep80_3", StepFinish80, host);
    WebMark("onStep80_3");
}

// Runs from the closing dialogue's own touch handler, which does nothing after calling it.
void StepFinish80() {
    RemovePanel();
    state().step = 82;
    WebMark("onStep80");
}

void onStep81() {}
void onStep82() {}
void onStep83() { point(backButton("topLeft"), "onStep83"); }
void onStep84() {}

// --- the challenge hub and the arena ---------------------------------------------------------------

void onStep85() {
    // The touch area is a fixed square from the widget's corner; the hole keeps the widget's size.
    point(hudSquareButton("btn_ship", 0), "onStep85");
}

void onStep86() { point(childOf(TutorialRegistry::names::HubArenaCard, 0, {"liteBack"}), "onStep86"); }

void onStep87() {
    point(childOf(TutorialRegistry::names::ArenaFirstRow, 0, {"btn_fight"}), "onStep87");
}

void onStep88() {}
void onStep89() {}

void onStep90() {
    auto t = topWidget({"clise"});
    if (t) hole(*t, 50, 50);
    point(t, "onStep90");
}

// --- line-up, ship card and training ----------------------------------------------------------------

void onStep91() {
    // The arena left the hub open beneath it; a harbour entry at checkpoint 93 has none.
    TutorialRegistry::act(TutorialRegistry::names::CloseHub);
    point(marineButton(), "onStep91");
}

void onStep92() { point(middleShip(), "onStep92"); }

void onStep96() { point(topWidget({"btn_blue2"}), "onStep96"); }
void onStep97() { point(topWidget({"btn_blue"}), "onStep97"); }
void onStep98() { point(topWidget({"btn_red"}), "onStep98"); }

void onStep99() {
    RemovePanel();
    State& s = state();
    s.step = TutorialSteps;
    s.model = false;
    WebMark("onStep99");
}

// --- table ------------------------------------------------------------------------------------------

void fillLateMainLineSteps(StepTable& t) {
    // Loaded with the tutorial's state: no sub-step is pending at the start of a run.
    g_remouldSubStep = 0;
    auto& s = t.onStep;
    s[58] = onStep58;
    s[59] = onStep59;
    s[60] = onStep60;
    s[61] = onStep61;
    s[62] = onStep62;
    s[63] = onStep63;
    s[64] = onStep64;
    s[65] = onStep65;
    s[66] = onStep66;
    t.onStep66_1 = onStep66_1;
    t.onStep66_2 = onStep66_2;
    s[67] = onStep67;
    s[68] = onStep68;
    s[69] = onStep69;
    s[70] = onStep70;
    s[71] = onStep71;
    s[72] = onStep72;
    s[73] = onStep73;
    s[74] = onStep74;
    s[75] = onStep75;
    s[76] = onStep76;
    s[77] = onStep77;
    s[78] = onStep78;
    s[79] = onStep79;
    s[80] = onStep80;
    s[81] = onStep81;
    s[82] = onStep82;
    s[83] = onStep83;
    s[84] = onStep84;
    s[85] = onStep85;
    s[86] = onStep86;
    s[87] = onStep87;
    s[88] = onStep88;
    s[89] = onStep89;
    s[90] = onStep90;
    s[91] = onStep91;
    s[92] = onStep92;
    s[96] = onStep96;
    s[97] = onStep97;
    s[98] = onStep98;
    s[99] = onStep99;
}

}  // namespace TutorialManager
