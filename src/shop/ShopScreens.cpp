/*
 * Runs the static load of the main shop screens, the draw choosers, the draw results and the trade
 * dialog one after another, so a screen added to the shop needs its own line in the list.
 */
#include "shop/ShopScreens.h"

#include "shop/ShopBuySpyPanel.h"
#include "shop/ShopOlderChoosers.h"
#include "shop/ShopOlderPanel.h"
#include "shop/ShopOlderResults.h"
#include "shop/ShopPanel.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopSpyChooserPanel.h"
#include "shop/ShopTradePanel.h"
#include "shop/ShopType3Panel.h"

namespace ShopScreens {

void load() {
    ShopPanel::load();
    ShopType3Panel::load();
    ShopSpyForType3Panel::load();
    ShopSpyHavOneForType3Panel::load();
    ShopSpyHavTenForType3Panel::load();
    ShopBuySpyForType3Panel::load();
    ShopTradePanel::load();
    ShopOlderPanel::load();
    ShopSpyPanel::load();
    ShopSpyPanelForDj::load();
    ShopOlderResults::load();
}

}  // namespace ShopScreens
