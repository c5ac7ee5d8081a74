#pragma once
// The two dialogs of the Resolve tab: the confirmation that previews what the ticked parts give
// back and sends the resolve, and the quality choice that ticks every listed part of the chosen
// grades at once. Both lie over the parts screen.

#include "toolkit/SinglePanel.h"

#include <string>
#include <vector>

class PartsResolvePanel : public SinglePanel<PartsResolvePanel> {
public:
    static constexpr const char* LAYOUT = "alert_retired";
    static constexpr double REFUND_SHARE = 0.8;

    // Nothing while one is open.
    static void open(const std::vector<std::string>& selection) { openOne(selection); }
    // Gold: the floor of the summed shares of upgradegold. Points: the shares of point plus the
    // rows' decomposepoints, unrounded.
    struct Refund {
        long long gold = 0;
        double points = 0;
    };
    static Refund refundOf(const std::vector<std::string>& selection);

private:
    friend SinglePanel;
    explicit PartsResolvePanel(std::vector<std::string> selection);
    void confirm();

    std::vector<std::string> m_selection;
};

// Fills refund slots item_2.. of an "alert_retired" dialog in order: gold when not 0, then points
// when not 0; item_1 is left to the caller, unused slots are hidden.
void fillRefundSlots(engine::Node* middle, long long gold, const std::string& points);
