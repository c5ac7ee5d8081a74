#pragma once
// The shop screens of versions 1 and 2: the entry's own screen ("panel_shop", both switches off)
// and ShopType2Panel ("panel_shop_for_type_2", SHOP_V_2 on). Their scouting tab sells the mid and
// high tiers free after a cool-down, else for a ticket or diamonds (with a discount label while
// the server grants one); the low and high cards open the one-or-ten choosers, the mid card draws
// at once in its current mode, the special card with a ticket. Each version keeps its own draw
// modes, badge inputs and open-on-normal-tab flag for the whole run.

#include "shop/ShopGoodsPanel.h"
#include "toolkit/SinglePanel.h"

#include <optional>

class ShopOlderPanel : public SinglePanel<ShopOlderPanel, ShopGoodsPanel> {
public:
    static constexpr const char* V1_LAYOUT = "panel_shop";
    static constexpr const char* V2_LAYOUT = "panel_shop_for_type_2";

    static void load();
    // Opens the screen of version 1 or 2; nothing while one is open.
    static void open(int version) { openOne(version); }

    // The mode the next draw of a tier sends in that version: tier 1 always a ticket, tiers 2 and
    // 3 as their last cool-down check left them; nothing for other tiers.
    static std::optional<int> getSpyType(int version, int tier);
    static void setOpenShopPanelFlag(int version, bool on);
    static bool openShopPanelFlag(int version);
    static void GotoVipShopPanel();
    static const ShopPanel::BadgeInputs& badgeInputs(int version);
    // The refresh of the scouting tab; nothing while closed.
    static void revelSpyComment();
    // Version 1's per-second step: the badge rule open or closed, the countdowns while open.
    static void revelSpyShow();
    static void refresh();
    static void onCloseBtnClicked();

    int version() const { return m_version; }

private:
    friend SinglePanel;
    explicit ShopOlderPanel(int version);
    void selectTab(Tab tab) override;
    void initLabel();
    void buildSpy();
    void checkSpyTime(int tier);
    void onCardTap(int tier) override;
    void addRulesLink();

    int m_version;
};
