#pragma once
// The guild shop: the shop table's guild goods (kind 3), bought with guild points, gated by the
// guild's level and the player's, with their once-only and daily limits. The purchase itself is
// the shop's (its quantity dialog and DceBuy); the reply becomes a toast and a lower balance.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class List;
struct ShopRow;

class GuildShopPanel : public SinglePanel<GuildShopPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guildShop";
    static constexpr const char* ITEM_LAYOUT = "panel_guildShopItem";

    // A guild good with what is left of its limit today (-1: no limit).
    struct Good {
        const ShopRow* row = nullptr;
        int lastNum = -1;
    };

    static void open();
    // Rebuilds the goods and redraws the shown cells and the points; nothing while closed.
    static void updateUI();
    // DseBuy of a guild good, open or not.
    static void Wind_Words(int res, int id, int count);
    static void onCloseBtnClicked();
    // The guild goods as the shop data of the moment leaves them, by their order.
    static std::vector<Good> goods();
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    GuildShopPanel();
    void redraw();
    std::shared_ptr<List> m_list;
    std::shared_ptr<std::vector<Good>> m_goods = std::make_shared<std::vector<Good>>();
};
