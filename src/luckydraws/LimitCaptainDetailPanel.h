#pragma once
// The rank rewards of the limited-time captain draw, over its event screen: the rewards of each
// rank bracket and the featured captain.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include <memory>

class LimitCaptainDetailPanel : public SinglePanel<LimitCaptainDetailPanel> {
public:
    static constexpr const char* LAYOUT = "panel_limitCaptainDetail";
    static void open() { openOne(); }
    List* list() const { return m_list.get(); }
    int rows() const { return m_rows; }
    void closePanel() override;

private:
    friend SinglePanel;
    LimitCaptainDetailPanel();
    std::shared_ptr<List> m_list;
    int m_rows = 0;
};
