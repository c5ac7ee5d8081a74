#pragma once
// The treasure hunt's detail screen: the reward pool of the event (six to a row) on one tab, the
// rewards of the ranking places on the other, and the featured ship.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"
#include "welfare/ItemDisplay.h"

#include <memory>
#include <vector>

class TanbaoXiangqingPanel : public SinglePanel<TanbaoXiangqingPanel> {
public:
    static constexpr const char* LAYOUT = "panel_tanbao_xiangqing";
    static constexpr const char* POOL_ROW = "tanbao_xiangqing_item";
    static constexpr float POOL_WIDTH = 850;
    static constexpr float POOL_HEIGHT = 130;

    static void open() { openOne(); }
    // 1 the pool, 2 the rank rewards.
    void showTab(int tab);
    int tab() const { return m_tab; }
    List* poolList() const { return m_pool.get(); }
    List* rankList() const { return m_ranks.get(); }
    const std::vector<std::vector<ItemDisplay>>& poolRows() const { return m_rows; }
    int rankRows() const { return m_rankCount; }

private:
    friend SinglePanel;
    void closing() override;
    TanbaoXiangqingPanel();
    int m_tab = 1;
    int m_rankCount = 0;
    std::vector<std::vector<ItemDisplay>> m_rows;
    std::shared_ptr<List> m_pool, m_ranks;
};
