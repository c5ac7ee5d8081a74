#pragma once
// The rank rewards of the limited-time ship draw, over its event screen: the rewards of each rank
// bracket and the featured ship.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <memory>

class XianshizhanjianDescPanel : public SinglePanel<XianshizhanjianDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_xianshizhanjian_desc";
    static void open() { openOne(); }
    List* list() const { return m_list.get(); }
    int rows() const { return m_rows; }
    void closePanel() override;

private:
    friend SinglePanel;
    XianshizhanjianDescPanel();
    std::shared_ptr<List> m_list;
    int m_rows = 0;
};
