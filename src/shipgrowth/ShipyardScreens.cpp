/*
 * Passes one load call on to four growth screens in turn, the shipyard panel first and the skill
 * panel last.
 */
#include "shipgrowth/ShipyardScreens.h"

#include "shipgrowth/ShipyardPanel.h"
#include "shipgrowth/ShipyardShipGet.h"
#include "shipgrowth/SkillPanel.h"
#include "shipgrowth/TrainPanel.h"

namespace ShipyardScreens {

void load() {
    ShipyardPanel::load();
    ShipyardShipGet::load();
    TrainPanel::load();
    SkillPanel::load();
}

}  // namespace ShipyardScreens
