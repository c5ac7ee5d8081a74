#include "tutorial/MainLineSteps.h"

#include "tutorial/TutorialOverlay.h"
#include "tutorial/TutorialTargets.h"

#include "campaign/MainWorldCampaignScene.h"
#include "campaign/MainWorldStageSelectNormalPanel.h"
#include "harbour/BuildingOptData.h"
#include "lineup/MarinePanel.h"
#include "shipgrowth/ShipyardPanel.h"
#include "ships/ShipChangePanel.h"
#include "shop/ShopPanel.h"
#include "toolkit/List.h"

namespace TutorialManager {

namespace {

// The first blueprint's build button in the shipyard's list.
std::optional<Target> shipyardBuild() {
    ListItem* row = ShipyardPanel::getGuidestep();
    return row ? childOf(row->view().get(), {"btn_red"}) : std::nullopt;
}

// The choose button of the first ship offered for a line-up slot.
std::optional<Target> shipChoice() { return childOf(ShipChangePanel::getGuidestep(), {"btn_red"}); }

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
    createScoutingOverlay(t->centre, {t->width, t->height}, t->pass, t->host);
    WebMark("onStep17");
}
void onStep18() { point(topWidget({"panel_btn", "btn_1"}), "onStep18"); }
void onStep19() { ShopPanel::onCloseBtnClicked(); }

void onStep20() { point(building(BUILD_SHIPFACTORY), "onStep20"); }
void onStep21() { point(shipyardBuild(), "onStep21"); }
void onStep22() {}
void onStep23() { ShipyardPanel::onCloseBtnClicked(); }

void onStep24() { point(marineButton(), "onStep24"); }
void onStep25() { point(childOf(MarinePanel::getTutorial_3(), {"ship_bg"}), "onStep25"); }
void onStep26() { point(shipChoice(), "onStep26"); }
void onStep27() { MarinePanel::onCloseBtnClicked(); }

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
    s[9] = onStep09;
    s[10] = onStep10;
    s[11] = onStep11;
    s[12] = onStep12;
    s[13] = onStep13;
    s[14] = onStep14;
    s[15] = onStep15;
    s[16] = onStep16;
    s[17] = onStep17;
    s[18] = onStep18;
    s[19] = onStep19;
    s[20] = onStep20;
    s[21] = onStep21;
    s[22] = onStep22;
    s[23] = onStep23;
    s[24] = onStep24;
    s[25] = onStep25;
    s[26] = onStep26;
    s[27] = onStep27;
}

}  // namespace TutorialManager
