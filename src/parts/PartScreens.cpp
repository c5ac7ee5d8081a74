/*
 * Forwards one load call to the parts screen first and then to the other seven part modules, one
 * after another, so a caller needs only this entry point.
 */
#include "parts/PartScreens.h"

#include "parts/PartsChangePanel.h"
#include "parts/PartsDetailPanel.h"
#include "parts/PartsPanel.h"
#include "parts/PartsResolvePanel.h"
#include "parts/PartsRestorePanels.h"
#include "parts/PartsTransformPanel.h"
#include "parts/PartsUpgradePanel.h"

namespace PartScreens {

void load() {
    PartsPanel::load();
    PartsResolvePanel::load();
    PartsRestoreShowPanel::load();
    PartsRestoreDesc::load();
    PartsDetailPanel::load();
    PartsChangePanel::load();
    PartsUpgradePanel::load();
    PartsTransformPanel::load();
}

}  // namespace PartScreens
