#pragma once
// What every shop screen version shares: the tab bar (scouting, normal goods, VIP goods), the
// diamond count, the goods tabs with their one scrolling list of goods cells, the purchase
// checks and the tab badges. A version's screen adds its scouting tab on top.

#include "frame/EventManager.h"
#include "shop/ShopPanel.h"
#include "shop/ShopTables.h"
#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

#include <memory>
#include <optional>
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
    // What a version keeps for the whole run, open or closed.
    struct VersionState {
        int midMode = SpyDataLib::MODE_FREE;
        int highMode = SpyDataLib::MODE_FREE;
        ShopPanel::BadgeInputs badge;
        bool openOnNormal = false;
        bool listening = false;  // its refresh listener is added
    };
    // The mode the next draw of a tier sends in a version: tier 1 always a ticket, tiers 2 and 3
    // as their last cool-down check left them; nothing for other tiers.
    static std::optional<int> spyTypeOf(const VersionState& version, int tier);

    // The goods of the two goods tabs, as the tabs build them.
    static std::vector<Goods> normalGoods();
    static std::vector<Goods> vipGoods(int* lowestVip = nullptr);
    // The lowest VIP requirement over every VIP good still on offer, without the level window.
    static int lowestVipOnOffer();

    Tab tab() const { return m_tab; }
    List* list() const { return m_list.get(); }
    const std::vector<Goods>& shown() const { return m_goods; }

    // The goods list goes, the version opens on its scouting tab again, the shop's deferred
    // open is reset to the normal goods and the tutorial takes its next step.
    void closePanel() override;

protected:
    ShopGoodsPanel(const std::string& layout, std::vector<std::string> atlases, VersionState& version);
    ~ShopGoodsPanel() override;
    // Captions, badges and the tab buttons, which call selectTab.
    void initTabs();
    virtual void selectTab(Tab tab) = 0;
    // The pictures of the four tier cards of the scouting tab; a tap on a card calls onCardTap.
    void initSpyCards();
    virtual void onCardTap(int tier) = 0;
    // The special card's tap: one draw with its ticket, or the toast that the bag holds none.
    static void drawSpecialTier();
    // The version's refresh on EVENT_REFRESH_ITEM, added at its first opening.
    void listenForRefresh(EventManager::Listener<void> refresh);
    // The shown tab brought up to date (the scouting tab through `spy`, a goods tab in place),
    // then the diamonds and the tab badges.
    void refreshShown(void (*spy)());
    void setTabLook(Tab tab);
    void buildGoods(Tab tab);
    // The goods tab rebuilt in place (scroll kept), the diamonds and the tab badges.
    void refreshGoods();
    void refreshCashAndBadges();

    VersionState& m_state;
    Tab m_tab = SPY;
    engine::Node* m_huadong = nullptr;
    std::shared_ptr<List> m_list;
    std::vector<Goods> m_goods;

private:
    void onBuy(const ShopRow& row, bool vip);
    static ShopGoodsPanel* s_goods;  // the shop screen showing goods cells, or null
};
