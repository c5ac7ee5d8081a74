#pragma once
// The lucky goddess's reward screens: the four cumulative-draw reward cards with the player's
// points and a claim button each, and the reward-pool detail list of an event's draw, best quality
// first (opened by the wheel screen for activity 16 and by the Christmas tree for 18).

#include "player/ItemsShowPanel.h"
#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

class List;

class LuckgirlRewardPanel : public SinglePanel<LuckgirlRewardPanel> {
public:
    static constexpr const char* LAYOUT = "panel_luckgirl_reward";
    static void load();
    static void open() { openOne(); }
    // Points and claimed cards; nothing while closed.
    static void update();
    // The claim result: 0 refreshes and toasts, 1 to 3 their toasts.
    static void wind(int res);

private:
    friend SinglePanel;
    LuckgirlRewardPanel();
};

class LuckgirlXiangqingPanel : public SinglePanel<LuckgirlXiangqingPanel> {
public:
    static constexpr const char* LAYOUT = "panel_luckgirl_xiangqing";
    static constexpr int PER_ROW = 5;
    struct Entry {
        RewardView::View view;
        int pos = 0;  // index of the table row
        int id = 0;   // pool of that row
    };
    static void open(int activityIndex) { openOne(activityIndex); }
    void onCloseBtnClicked() { closePanel(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    // A pool's entries as the list shows them: item rows of item type 1 opened into their own
    // pool, best quality first, by row at equal quality, entries of 71001, 71002 and 71008 last.
    static std::vector<Entry> entriesOf(int poolId);
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    explicit LuckgirlXiangqingPanel(int activityIndex);
    std::vector<Entry> m_entries;
    std::shared_ptr<List> m_list;
};
