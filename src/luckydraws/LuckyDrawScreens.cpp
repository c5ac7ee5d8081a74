/*
 * Each function forwards to the static load of the screens belonging to one draw, with no state or
 * logic of its own. A screen added to a draw needs its load called in that draw's function to be
 * set up along with the others.
 */
#include "luckydraws/LuckyDrawScreens.h"

#include "luckydraws/DenglufanpaiPanel.h"
#include "luckydraws/DenglufanpaiPopups.h"
#include "luckydraws/LimitCaptainDetailPanel.h"
#include "luckydraws/LimitCaptainGetPanel.h"
#include "luckydraws/LimitCaptainPanel.h"
#include "luckydraws/TanbaoOpenPanels.h"
#include "luckydraws/TanbaoPanel.h"
#include "luckydraws/TanbaoXiangqingPanel.h"
#include "luckydraws/XianshizhanjianDescPanel.h"
#include "luckydraws/XianshizhanjianPanel.h"
#include "luckydraws/XianshizhanjianShipGet.h"

namespace LuckyDrawScreens {

// The single-draw and ten-draw result screens are separate panels, so each needs its own load.
void loadTanbao() {
    TanbaoPanel::load();
    TanbaoOpenOnePanel::load();
    TanbaoOpenTenPanel::load();
    TanbaoXiangqingPanel::load();
}

void loadXianshizhanjian() {
    XianshizhanjianPanel::load();
    XianshizhanjianShipGet::load();
    XianshizhanjianDescPanel::load();
}

void loadLimitCaptain() {
    LimitCaptainPanel::load();
    LimitCaptainGetPanel::load();
    LimitCaptainDetailPanel::load();
}

void loadDenglufanpai() {
    DenglufanpaiPanel::load();
    DenglufanpaiDescPanel::load();
    DenglufanpaiGetgoldPanel::load();
}

}  // namespace LuckyDrawScreens
