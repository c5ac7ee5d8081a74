#pragma once
// The spending rebate's two popups over the welfare centre: the rules, which list every rebate
// tier with what its gift box holds, and the contents of one gift box. Each exists at most once
// at a time; neither changes any welfare data.

#include "player/ItemsShowPanel.h"
#include "toolkit/SinglePanel.h"

#include <vector>

class XfflDescPanel : public SinglePanel<XfflDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_xffl_desc";
    static constexpr const char* ENTRY = "panel_xffl_desc_item";

    // Nothing while one is open.
    static void open() { openOne(); }

private:
    friend SinglePanel;
    XfflDescPanel();
    void fillTiers();
};

class XfflItemIntPanel : public SinglePanel<XfflItemIntPanel> {
public:
    static constexpr const char* LAYOUT = "panel_xffl_item_int";
    static constexpr const char* LINE = "panel_xffl_item_int_item";

    // The records as descriptors, five to a line; nothing while one is open.
    static void open(const std::vector<RewardRecord>& rewards) { openOne(rewards); }

private:
    friend SinglePanel;
    explicit XfflItemIntPanel(const std::vector<RewardRecord>& rewards);
    void fillCells(const std::vector<RewardRecord>& rewards);
};
