#pragma once
// The big-spender ranking: the event's period, the end of the ranking and the reward day, seven
// reward tiers and the ranking the server sent. The HUD button asks for ranking 4 with the
// opening armed; the reply opens the screen (YYActivitySystem). It shows the ranking of the reply
// that opened it: a later reply is stored and changes nothing here.

#include "toolkit/SinglePanel.h"

#include "common.pb.h"

#include <array>
#include <memory>
#include <vector>

class List;

class MoneyRankPanel : public SinglePanel<MoneyRankPanel> {
public:
    static constexpr const char* LAYOUT = "panel_money_rank";
    static constexpr const char* ROW = "money_rank_item";
    static constexpr float ROW_WIDTH = 530, ROW_HEIGHT = 90;
    // The reward-table rows of tiers 1 to 7.
    static constexpr std::array<int, 7> TIER_ROWS{1, 2, 3, 4, 7, 11, 16};
    // "rank_name" on the upper line, as the row layout places it.
    static constexpr float NAME_Y = 14;

    struct Entry {
        int rank = 0;  // place in the list, from 1
        RankPlayer itemData;
    };

    // The HUD button: ranking 4 asked for, the opening armed.
    static void openFromHud();
    // Does nothing while one is open.
    static void open() { openOne(); }
    List* list() const { return m_list.get(); }

private:
    friend SinglePanel;
    void closing() override;
    MoneyRankPanel();
    void initPanel();
    void initBtn();
    void CreateTuHaoRank();
    void addItemToTuHaoList(engine::Node* layout, std::vector<Entry> entries);

    std::vector<Entry> m_entries;
    std::shared_ptr<List> m_list;
};
