/*
 * Calls the load function of six camp battle panels in turn, so that a single call covers them
 * all.
 */
#include "campbattle/CampBattleScreens.h"

#include "campbattle/CampBattlePanels.h"

namespace CampBattleScreens {

void load() {
    CampBattleOverPanel::load();
    CampBattleDeadMsgPanel::load();
    CampBattleEndPanel::load();
    CampBattleDescPanel::load();
    CampBattleReportListPanel::load();
    CampBattleRankListPanel::load();
}

}  // namespace CampBattleScreens
