#pragma once
// The live shop screen (version 3): the scouting tab with its four tier cards, the normal goods
// and the VIP goods. Every draw here is paid with a ticket; the mid and high tiers give a free
// ticket when their cool-down has run out, and a player without their tickets is sent to the
// ticket purchase. The draw modes and the badge inputs live in the module and survive a close.

#include "shop/ShopPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

#include <memory>
#include <optional>
#include <vector>

struct ShopRow;

class ShopType3Panel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_shop_for_type_3";
    static constexpr const char* CELL = "shop_goods";
    enum Tab { SPY = 1, NORMAL = 2, VIP = 3 };
    struct Goods {
        const ShopRow* row = nullptr;
        int index = 0;  // position among the listed rows, before sorting
    };

    static void load();
    static void open();
    static ShopType3Panel* instance() { return s_open; }

    static std::optional<int> getSpyType(int tier);
    static void setOpenShopPanelFlag(bool on);
    static bool openShopPanelFlag();
    static void GotoNormalShopPanel();
    static void GotoVipShopPanel();
    static void revelSpyComment();
    static void refresh();
    static void onCloseBtnClicked();
    static const ShopPanel::BadgeInputs& badgeInputs();
    // The goods of the two goods tabs, as the tabs build them.
    static std::vector<Goods> normalGoods();
    static std::vector<Goods> vipGoods(int* lowestVip = nullptr);

    void closePanel() override;
    Tab tab() const { return m_tab; }
    List* list() const { return m_list.get(); }
    const std::vector<Goods>& shown() const { return m_goods; }

private:
    ShopType3Panel();
    void selectTab(Tab tab);
    void buildSpy();
    void buildGoods(Tab tab);
    void checkSpyTime(int tier);
    void onBuy(const ShopRow& row, bool vip);
    void onCardTap(int tier);

    static ShopType3Panel* s_open;
    Tab m_tab = SPY;
    engine::Node* m_huadong = nullptr;
    std::shared_ptr<List> m_list;
    std::vector<Goods> m_goods;
};
