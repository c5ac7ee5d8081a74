/*
 * Connects shop requests with the screens their replies open, through flags kept in one static
 * State. An opener or chooser raises a flag and sends its request; openPanel or a result function
 * later reads the flag and lowers it once the screen is open. The result functions choose the
 * panel class by ShopPanel::version(), with 1 and 2 for the older screens and any other value for
 * the live ones. Blueprint ids travel separately, so the list has to be set before the result is
 * opened or redrawn.
 */
#include "shop/ShopSystem.h"

#include "frame/MainSystem.h"
#include "platform/Log.h"
#include "player/PlayerRequests.h"
#include "shop/ShopHandlers.h"
#include "shop/ShopOlderChoosers.h"
#include "shop/ShopOlderResults.h"
#include "shop/ShopPanel.h"
#include "shop/ShopRequests.h"
#include "shop/ShopResultPanels.h"
#include "shop/ShopTradePanel.h"

namespace ShopSystem {
namespace {

struct State {
    bool open = false;
    int type = OPEN_NORMAL;
    bool one = false;
    bool ten = false;
};
State& st() {
    static State s;
    return s;
}

// A result screen of the active version: created when one was asked for, else the open one redrawn.
template <class Panel>
void oneResult(int tier, bool& requested) {
    // Set ahead of both paths, because open and RefreshPanel take no tier here.
    Panel::setSpyType(tier);
    // The parameter refers to the field in State, so lowering it makes the next reply, such as
    // that of an again button, redraw in place.
    if (requested) {
        Panel::open();
        requested = false;
    } else {
        Panel::RefreshPanel();
    }
}

template <class Panel>
void tenResult(bool& requested) {
    // No tier is passed on: in the older versions the choice of panel class already tells which
    // ten-draw it was.
    if (requested) {
        Panel::open();
        requested = false;
    } else {
        Panel::RefreshPanel();
    }
}

}  // namespace

void load() {
    st() = State{};
    ShopHandlers::registerShopHandlers();
    MainSystem::setTickRow("ShopSystem.resveSpyShow", [] { resveSpyShow(); });
}

void openShop(int kind) {
    SocketSender::GetShopSpyData();
    SocketSender::getBagItemData();
    // The open request has to be stored before the shop data is asked for, because the reply runs
    // openPanel, which does nothing without it.
    if (kind == OPEN_VIP) SetShopSystem_Open(true, OPEN_VIP);
    else SetShopSystem_Open(true);
    SocketSender::getShopItemData();
}

// A missing open counts as false, while a missing kind keeps the stored one.
void SetShopSystem_Open(std::optional<bool> open, std::optional<int> kind) {
    st().open = open.value_or(false);
    if (kind) st().type = *kind;
}
bool shopOpenRequested() { return st().open; }
int ShopSystem_Type() { return st().type; }
void setShopSystem_Type(int kind) { st().type = kind; }

void openPanel() {
    // Shop data that arrives with no opener waiting opens nothing.
    if (!st().open) return;
    ShopPanel::open();
    st().open = false;
    // Comes after open() because the tab switch needs the screen to be there.
    if (st().type == OPEN_VIP) ShopPanel::GotoVipShopPanel();
}

void SetShopSpyHavOnePanel_Open(bool on) { st().one = on; }
void SetShopSpyHavTenPanel_Open(bool on) { st().ten = on; }
bool oneRequested() { return st().one; }
bool tenRequested() { return st().ten; }

void SetShopSpyHavOnePaperList(const std::vector<int>& ids) {
    switch (ShopPanel::version()) {
        case 1: ShopSpyHavOnePanel::setIdList(ids); break;
        case 2: ShopSpyHavOneForType2Panel::setIdList(ids); break;
        default: ShopSpyHavOneForType3Panel::setIdList(ids); break;
    }
}
void SetShopSpyHavTenPaperList(const std::vector<int>& ids) {
    switch (ShopPanel::version()) {
        case 1: ShopSpyHavTenPanel::setIdList(ids); break;
        case 2: ShopSpyHavTenForType2Panel::setIdList(ids); break;
        default: ShopSpyHavTenForType3Panel::setIdList(ids); break;
    }
}
void SetShopSpyHavTenPaperListForDj(const std::vector<int>& ids) {
    switch (ShopPanel::version()) {
        case 1: ShopSpyHavTenForDjPanel::setIdList(ids); break;
        case 2: ShopSpyHavTenForDjForType2Panel::setIdList(ids); break;
        // The live version has a single ten-draw panel, so the low tier's ids go to the same place
        // as the others.
        default: ShopSpyHavTenForType3Panel::setIdList(ids); break;
    }
}

void openShopSpyHavOnePanel(int tier) {
    switch (ShopPanel::version()) {
        case 1: oneResult<ShopSpyHavOnePanel>(tier, st().one); return;
        case 2: oneResult<ShopSpyHavOneForType2Panel>(tier, st().one); return;
        default: oneResult<ShopSpyHavOneForType3Panel>(tier, st().one); return;
    }
}

void openShopSpyHavTenPanel(int tier) {
    const bool low = tier == 1;
    switch (ShopPanel::version()) {
        case 1:
            if (low) tenResult<ShopSpyHavTenForDjPanel>(st().ten);
            else tenResult<ShopSpyHavTenPanel>(st().ten);
            return;
        case 2:
            if (low) tenResult<ShopSpyHavTenForDjForType2Panel>(st().ten);
            else tenResult<ShopSpyHavTenForType2Panel>(st().ten);
            return;
        default: break;
    }
    // One ten-draw result serves both tiers that draw ten: the low one, and the high one for any
    // other draw id.
    const int shown = low ? 1 : 3;
    // Written out instead of using tenResult, since this panel takes the tier in both calls.
    if (st().ten) {
        ShopSpyHavTenForType3Panel::open(shown);
        st().ten = false;
    } else {
        ShopSpyHavTenForType3Panel::RefreshPanel(shown);
    }
}

void ShopItemBuyById(int id, int count) { SocketSender::ShopItemBuyById(id, count); }

void OpenShopTradePanel(const ShopRow& row, bool guildPoints, bool prestige) {
    ShopTradePanel::open(row, guildPoints, prestige);
}

void OpenShopSpyPanel() { ShopSpyPanel::open(); }

// Target of the tick row that load sets up.
void resveSpyShow() { ShopPanel::revelSpyShow(); }

}  // namespace ShopSystem
