#pragma once
// The limited-time ship draw's event screen: the featured ship's card, the free-draw state, the
// paid draw with its price, the player's rank, score and diamonds, and the ranking.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <memory>
#include <string>
#include <vector>

class XianshizhanjianPanel : public SinglePanel<XianshizhanjianPanel> {
public:
    static constexpr const char* LAYOUT = "panel_xianshizhanjian";

    // No open screen; fills its tick row.
    static void load();
    static void open() { openOne(); }
    // Redraws the left side and reloads the ranking from its top; nothing while closed.
    static void Refresh();
    // A draw's result: success redraws; refusals toast (4 also leads to the recharge screen).
    static void wind_word(int res);
    // The free-draw label, every second; nothing while closed.
    static void secondFresh();
    // The activity's parameter fields of the latest record (position 1 the ship, 4 the price).
    static std::vector<std::string> para();
    List* rankList() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    XianshizhanjianPanel();
    void drawLeft();
    void drawFreeLabel();

    std::vector<std::string> m_para;
    std::shared_ptr<List> m_list;
};
