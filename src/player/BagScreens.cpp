/*
 * Forwards one load call to the bag panel, then to four other classes, so the caller needs a
 * single entry point.
 */
#include "player/BagScreens.h"

#include "player/BagPanel.h"
#include "player/BagSellPanel.h"
#include "player/BagTenOpenPanel.h"
#include "player/ItemDescriptionPanel.h"
#include "player/UseOrBuyPanel.h"

namespace BagScreens {

void load() {
    BagPanel::load();
    BagSellPanel::load();
    ItemDescriptionPanel::load();
    AlertLueduolingBuy::load();
    BagTenOpenPanel::load();
}

}  // namespace BagScreens
