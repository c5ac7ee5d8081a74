#pragma once
// The rank rewards of the limited-time ship draw, over its event screen: the rewards of each rank
// bracket and the featured ship.

#include "luckydraws/DrawRewardsPanel.h"

class XianshizhanjianDescPanel : public DrawRewardsPanel<XianshizhanjianDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_xianshizhanjian_desc";

private:
    friend SinglePanel;
    XianshizhanjianDescPanel();
};
