#pragma once
// The draw results of the live shop (version 3): the blueprint of one draw, and the ten of a
// ten-draw revealed one after another. The controller hands each the reply's blueprint ids and
// then creates it, when a result was asked for, or redraws the one open; the again buttons send
// without asking, so their replies redraw in place.

#include "shop/ShopResultViews.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class ShopSpyHavOneForType3Panel : public SinglePanel<ShopSpyHavOneForType3Panel> {
public:
    static constexpr const char* LAYOUT = "shop_spy_hav_one";
    static void load();
    static void setIdList(const std::vector<int>& ids);
    static void setSpyType(int tier);
    static int spyType();
    static void open();
    static void RefreshPanel();
    static void RefreshItemCount();
    int shipId() const { return m_shipId; }
    int cardEffects() const { return m_cardEffects; }
    int backgroundEffects() const { return m_bgEffects; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    ShopSpyHavOneForType3Panel();
    void refresh();
    void showShipPaper(int paperId);
    int m_shipId = 0;
    int m_cardEffects = 0;
    int m_bgEffects = 0;
};

class ShopSpyHavTenForType3Panel : public SinglePanel<ShopSpyHavTenForType3Panel> {
public:
    static constexpr const char* LAYOUT = "shop_spy_hav_ten_for_dj";
    static constexpr const char* CARD = ShopResultViews::CARD;
    static void load();
    static void setIdList(const std::vector<int>& ids);
    static void open(int tier);
    static void RefreshPanel(int tier);
    static void RefreshItemCount();
    bool ready() const { return m_ready; }
    int tier() const;

private:
    friend SinglePanel;
    void closing() override;
    ShopSpyHavTenForType3Panel();
    void refresh(int tier);
    void onOneMore();
    void onTenMore();
    bool m_ready = false;
    bool m_bgEffects = false;
    std::vector<engine::Vec2> m_homes;  // where each card slot lands, from the layout
};
