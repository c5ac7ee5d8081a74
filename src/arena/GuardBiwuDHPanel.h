#pragma once
// The duel exchange: the shop table's duel goods (kind 5) bought with prestige, with their
// once-only and daily limits from the shop's purchase state. A purchase is the shop's request;
// its reply comes back here through the shop's reply handlers.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <optional>
#include <vector>

class List;
struct ShopRow;

class GuardBiwuDHPanel : public SinglePanel<GuardBiwuDHPanel> {
public:
    static constexpr const char* LAYOUT = "guard_biwu_duihuan";
    static constexpr const char* CELL = "shop_goods";

    // Nothing while one is open.
    static void open() { openOne(); }
    // Rebuilds the goods; keepPosition keeps the scroll and redraws the cells in view. Nothing
    // while closed.
    static void refreshPanel(bool keepPosition = false);
    // The player's prestige in the count; nothing while closed.
    static void refreshNumber();
    // The outcome of a purchase of a duel good, open or not.
    static void Wind_Words(std::optional<int> res, int shopId);

    List* list() const { return m_list.get(); }
    const std::vector<const ShopRow*>& goods() const { return m_goods; }

    // The enabled duel goods not bought once, by their order.
    static std::vector<const ShopRow*> offered();

private:
    friend SinglePanel;
    void closing() override;
    GuardBiwuDHPanel();
    void buy(const ShopRow& row);

    std::shared_ptr<List> m_list;
    std::vector<const ShopRow*> m_goods;
};
