#pragma once
// What every shop screen version shares: the tab bar (scouting, normal goods, VIP goods), the
// diamond count, the goods tabs with their one scrolling list of goods cells, the purchase
// checks and the tab badges. A version's screen adds its scouting tab on top.

#include "shop/ShopPanel.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

#include <memory>
#include <string>
#include <vector>

struct ShopRow;

class ShopGoodsPanel : public BasePanel {
public:
    static constexpr const char* CELL = "shop_goods";
    enum Tab { SPY = 1, NORMAL = 2, VIP = 3 };
    struct Goods {
        const ShopRow* row = nullptr;
        int index = 0;  // position among the listed rows, before sorting
    };

    // The goods of the two goods tabs, as the tabs build them.
    static std::vector<Goods> normalGoods();
    static std::vector<Goods> vipGoods(int* lowestVip = nullptr);
    // The lowest VIP requirement over every VIP good still on offer, without the level window.
    static int lowestVipOnOffer();

    Tab tab() const { return m_tab; }
    List* list() const { return m_list.get(); }
    const std::vector<Goods>& shown() const { return m_goods; }

protected:
    ShopGoodsPanel(const std::string& layout, std::vector<std::string> atlases, ShopPanel::BadgeInputs& badge);
    ~ShopGoodsPanel() override;
    // Captions, badges and the tab buttons, which call selectTab.
    void initTabs();
    virtual void selectTab(Tab tab) = 0;
    void setTabLook(Tab tab);
    void buildGoods(Tab tab);
    // The goods tab rebuilt in place (scroll kept), the diamonds and the tab badges.
    void refreshGoods();
    void refreshCashAndBadges();
    void closeGoods();

    ShopPanel::BadgeInputs& m_badge;
    Tab m_tab = SPY;
    engine::Node* m_huadong = nullptr;
    std::shared_ptr<List> m_list;
    std::vector<Goods> m_goods;

private:
    void onBuy(const ShopRow& row, bool vip);
    static ShopGoodsPanel* s_goods;  // the shop screen showing goods cells, or null
};
