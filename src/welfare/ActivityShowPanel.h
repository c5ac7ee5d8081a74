#pragma once
// The reward-received popup: the gift a welfare claim has just given, over the screen that made
// the claim (which stays visible beneath). The claim arms it in the welfare controller and the
// success reply opens it with the claim's kind and the stored id; the kind names the table that
// gives the gift. The invitation preview (kind 222) opens it directly and lets each reward be
// looked at in the items popup.

#include "player/ItemsShowPanel.h"
#include "toolkit/SinglePanel.h"

#include <vector>

class ActivityShowPanel : public SinglePanel<ActivityShowPanel> {
public:
    static constexpr const char* LAYOUT = "activity_show";
    static constexpr int PREVIEW = 222;

    // Nothing while one is open.
    static void open(int kind, int itemId) { openOne(kind, itemId); }
    // The gift the kind and the stored id name; 0 when its table has no row.
    static int giftOf(int kind, int itemId);
    // Closes it as its OK button does.
    static void closeByOther();
    // An event's rewards in the items-received popup; closing the popup closes the preview too.
    static void showEventRewards(const std::vector<RewardRecord>& records);

    int kind() const { return m_kind; }

private:
    friend SinglePanel;
    void closed() override;
    ActivityShowPanel(int kind, int itemId);
    void initBtn();
    void initLabel();
    void fillCells(int gift);

    int m_kind = 0;
};
