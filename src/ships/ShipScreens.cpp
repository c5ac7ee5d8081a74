/*
 * Calls the load of eleven ship screens from one place, so a caller needs this single function
 * instead of each screen's header.
 */
#include "ships/ShipScreens.h"

#include "ships/AdvancedEffectPanel.h"
#include "ships/DockPanel.h"
#include "ships/ExaminePanel.h"
#include "ships/RetiredPanel.h"
#include "ships/ShipCardVariants.h"
#include "ships/ShipChangePanel.h"
#include "ships/ShipsDetailpanelB.h"
#include "ships/ShiptransformPanel.h"
#include "ships/ShipupgradePanel.h"
#include "ships/ShopSpyShipDitlPanel.h"

namespace ShipScreens {

// Listed by hand: a further ship screen with a load of its own needs a line here.
void load() {
    DockPanel::load();
    RetiredPanel::load();
    ShipsDetailpanelB::load();
    ShipsChangeDetailpanel::load();
    ShipPreviewPanel::load();
    ShipChangePanel::load();
    ShipupgradePanel::load();
    ShiptransformPanel::load();
    AdvancedEffectPanel::load();
    ShopSpyShipDitlPanel::load();
    ExaminePanel::load();
}

}  // namespace ShipScreens
