/*
 * Resets the cross-server battle's screens one after another in a single call, so that one row of
 * the module list covers them; it keeps no state itself.
 */
#include "globalcampbattle/GlobalCampBattleScreens.h"

#include "globalcampbattle/GlobalCampBattlePanels.h"
#include "globalcampbattle/GlobalCampBattleRewardPanels.h"

namespace GlobalCampBattleScreens {

void load() {
    GlobalCampBattleOverPanel::load();
    GlobalCampBattleDeadMsgPanel::load();
    GlobalCampBattleEndPanel::load();
    GlobalCampBattleDescPanel::load();
    GlobalCampBattleReportListPanel::load();
    GlobalCampBattleRankListPanel::load();
    GlobalCampBattleRewardPanels::load();
}

}  // namespace GlobalCampBattleScreens
