#pragma once
// The spending rebate's two popups over the welfare centre: the rules, which list every rebate
// tier with what its gift box holds, and the contents of one gift box. Each exists at most once
// at a time; neither changes any welfare data.

#include "player/ItemsShowPanel.h"
#include "toolkit/BasePanel.h"

#include <vector>

class XfflDescPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_xffl_desc";
    static constexpr const char* ENTRY = "panel_xffl_desc_item";

    static void load();
    // Nothing while one is open.
    static void open();
    static XfflDescPanel* instance() { return s_open; }

    ~XfflDescPanel() override;
    void closePanel() override;

private:
    XfflDescPanel();
    void fillTiers();

    static XfflDescPanel* s_open;
};

class XfflItemIntPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_xffl_item_int";
    static constexpr const char* LINE = "panel_xffl_item_int_item";

    static void load();
    // The records as descriptors, five to a line; nothing while one is open.
    static void open(const std::vector<RewardRecord>& rewards);
    static XfflItemIntPanel* instance() { return s_open; }

    ~XfflItemIntPanel() override;
    void closePanel() override;

private:
    explicit XfflItemIntPanel(const std::vector<RewardRecord>& rewards);
    void fillCells(const std::vector<RewardRecord>& rewards);

    static XfflItemIntPanel* s_open;
};
