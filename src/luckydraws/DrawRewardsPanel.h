#pragma once
// The rank rewards of a limited-time draw, over its event screen: one tab, the titles and the
// rewards of each rank bracket from the featured row's first one. The captain draw's and the ship
// draw's screens derive from it and add their featured captain or ship.

#include "luckydraws/FeaturedDrawRow.h"
#include "toolkit/List.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <string>
#include <vector>

// The close button, the tab and the titles of the panel, and the list of the row's brackets
// (none without a row), whose count goes to rows.
std::shared_ptr<List> showDrawRewards(BasePanel& panel, const FeaturedDrawRow* event, int& rows);

template <class Derived>
class DrawRewardsPanel : public SinglePanel<Derived> {
public:
    static void open() { SinglePanel<Derived>::openOne(); }
    List* list() const { return m_list.get(); }
    int rows() const { return m_rows; }

protected:
    DrawRewardsPanel(const char* layout, const std::vector<std::string>& atlases)
        : SinglePanel<Derived>(layout, 0, atlases) {}
    void showRewards(const FeaturedDrawRow* event) { m_list = showDrawRewards(*this, event, m_rows); }

private:
    void closing() override {
        dropList(m_list);
    }

    std::shared_ptr<List> m_list;
    int m_rows = 0;
};
