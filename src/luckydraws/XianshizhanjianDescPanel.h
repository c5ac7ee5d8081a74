#pragma once
// The rank rewards of the limited-time ship draw, over its event screen: the rewards of each rank
// bracket and the featured ship.

#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

#include <memory>

class XianshizhanjianDescPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_xianshizhanjian_desc";
    static void load() { s_open = nullptr; }
    static void open();
    static XianshizhanjianDescPanel* instance() { return s_open; }
    List* list() const { return m_list.get(); }
    int rows() const { return m_rows; }
    void closePanel() override;

private:
    XianshizhanjianDescPanel();
    static XianshizhanjianDescPanel* s_open;
    std::shared_ptr<List> m_list;
    int m_rows = 0;
};
