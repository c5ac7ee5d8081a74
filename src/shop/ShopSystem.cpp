#include "shop/ShopSystem.h"

#include "frame/MainSystem.h"
#include "platform/Log.h"
#include "player/PlayerRequests.h"
#include "shop/ShopHandlers.h"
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

// Versions 1 and 2 have result screens of their own, which this build does not have.
bool liveScreens() {
    if (ShopPanel::version() == 3) return true;
    platform::Log::writef("ShopSystem: the draw results of shop version {} are not in this build", ShopPanel::version());
    return false;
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
    if (kind == OPEN_VIP) SetShopSystem_Open(true, OPEN_VIP);
    else SetShopSystem_Open(true);
    SocketSender::getShopItemData();
}

void SetShopSystem_Open(std::optional<bool> open, std::optional<int> kind) {
    st().open = open.value_or(false);
    if (kind) st().type = *kind;
}
bool shopOpenRequested() { return st().open; }
int ShopSystem_Type() { return st().type; }
void setShopSystem_Type(int kind) { st().type = kind; }

void openPanel() {
    if (!st().open) return;
    ShopPanel::open();
    st().open = false;
    if (st().type == OPEN_VIP) ShopPanel::GotoVipShopPanel();
}

void SetShopSpyHavOnePanel_Open(bool on) { st().one = on; }
void SetShopSpyHavTenPanel_Open(bool on) { st().ten = on; }
bool oneRequested() { return st().one; }
bool tenRequested() { return st().ten; }

void SetShopSpyHavOnePaperList(const std::vector<int>& ids) {
    if (liveScreens()) ShopSpyHavOneForType3Panel::setIdList(ids);
}
void SetShopSpyHavTenPaperList(const std::vector<int>& ids) {
    if (liveScreens()) ShopSpyHavTenForType3Panel::setIdList(ids);
}
void SetShopSpyHavTenPaperListForDj(const std::vector<int>& ids) {
    if (liveScreens()) ShopSpyHavTenForType3Panel::setIdList(ids);
}

void openShopSpyHavOnePanel(int tier) {
    if (!liveScreens()) return;
    ShopSpyHavOneForType3Panel::setSpyType(tier);
    if (st().one) {
        ShopSpyHavOneForType3Panel::open();
        st().one = false;
    } else {
        ShopSpyHavOneForType3Panel::RefreshPanel();
    }
}

void openShopSpyHavTenPanel(int tier) {
    if (!liveScreens()) return;
    // One ten-draw result serves both tiers that draw ten: the low one, and the high one for any
    // other draw id.
    const int shown = tier == 1 ? 1 : 3;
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

void resveSpyShow() { ShopPanel::revelSpyShow(); }

}  // namespace ShopSystem
