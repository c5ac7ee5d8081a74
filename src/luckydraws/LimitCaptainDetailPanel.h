#pragma once
// The rank rewards of the limited-time captain draw, over its event screen: the rewards of each
// rank bracket and the featured captain.

#include "toolkit/BasePanel.h"
#include "toolkit/List.h"

#include <memory>

class LimitCaptainDetailPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_limitCaptainDetail";
    static void load() { s_open = nullptr; }
    static void open();
    static LimitCaptainDetailPanel* instance() { return s_open; }
    List* list() const { return m_list.get(); }
    int rows() const { return m_rows; }
    void closePanel() override;

private:
    LimitCaptainDetailPanel();
    static LimitCaptainDetailPanel* s_open;
    std::shared_ptr<List> m_list;
    int m_rows = 0;
};
