#pragma once
// The live shop screen (version 3): the scouting tab with its four tier cards, the normal goods
// and the VIP goods. Every draw here is paid with a ticket; the mid and high tiers give a free
// ticket when their cool-down has run out, and a player without their tickets is sent to the
// ticket purchase. The draw modes and the badge inputs live in the module and survive a close.

#include "shop/ShopGoodsPanel.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>
#include <vector>

struct ShopRow;

class ShopType3Panel : public SinglePanel<ShopType3Panel, ShopGoodsPanel> {
public:
    static constexpr const char* LAYOUT = "panel_shop_for_type_3";

    static void load();
    static void open() { openOne(); }

    static std::optional<int> getSpyType(int tier);
    static void setOpenShopPanelFlag(bool on);
    static bool openShopPanelFlag();
    static void GotoNormalShopPanel();
    static void GotoVipShopPanel();
    static void revelSpyComment();
    static void refresh();
    static void onCloseBtnClicked();
    static const ShopPanel::BadgeInputs& badgeInputs();

private:
    friend SinglePanel;
    ShopType3Panel();
    void selectTab(Tab tab) override;
    void buildSpy();
    void checkSpyTime(int tier);
    void onCardTap(int tier) override;
};
