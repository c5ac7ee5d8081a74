#pragma once
// The slot machine's reward screen (the two pools of "OnearmBanditClientDrop.txt" and the five
// rank tiers of the score ranking, on three tabs) and its rules popup. Neither talks to the server.

#include "toolkit/SinglePanel.h"

#include <memory>

class List;

class LaohujiDuihuanPanel : public SinglePanel<LaohujiDuihuanPanel> {
public:
    static constexpr const char* LAYOUT = "panel_laohuji_duihuan";
    static void open() { openOne(); }

    // The tabs: 1 and 2 the pools, 3 the rank tiers.
    void selectTab(int tab);
    List* list(int tab) const;
    static constexpr int FIRST_GIFT = 388;  // the gift of tier n is 388 + n

private:
    friend SinglePanel;
    void closing() override;
    LaohujiDuihuanPanel();
    std::shared_ptr<List> poolList(const char* container, int mode);
    void addRankList();
    std::shared_ptr<List> m_lists[3];
};

class LaohujiDescPanel : public SinglePanel<LaohujiDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_laohuji_desc";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    LaohujiDescPanel();
};
