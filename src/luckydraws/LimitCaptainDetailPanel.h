#pragma once
// The rank rewards of the limited-time captain draw, over its event screen: the rewards of each
// rank bracket and the featured captain.

#include "luckydraws/DrawRewardsPanel.h"

class LimitCaptainDetailPanel : public DrawRewardsPanel<LimitCaptainDetailPanel> {
public:
    static constexpr const char* LAYOUT = "panel_limitCaptainDetail";

private:
    friend SinglePanel;
    LimitCaptainDetailPanel();
};
