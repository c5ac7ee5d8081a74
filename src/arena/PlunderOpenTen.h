#pragma once
// The ten-raid results: the rewards of every raid of a sweep in a grid of rows of five, whether
// the piece was taken, the stamina spent (one point per raid), and a button that raids ten times
// again on the same target. It opens over the target list; once the piece is taken, closing it
// closes the target list too.

#include "toolkit/SinglePanel.h"

#include "battle.pb.h"

#include <memory>
#include <vector>

class ColorLabel;

class PlunderOpenTen : public SinglePanel<PlunderOpenTen> {
public:
    static constexpr const char* LAYOUT = "panel_plunder_open_ten";
    static constexpr const char* ROW = "panel_plunder_open_ten_item";
    static constexpr int PER_ROW = 5;
    static constexpr float ROW_HEIGHT = 150;
    static constexpr float ROW_GAP = 10;

    // A reward of the grid, as the raid's drop list gave it.
    struct Reward {
        int type = 0, id = 0, count = 0;
    };

    // Does nothing while one is open.
    static void open(const std::vector<DseBattleStart>& list) { openOne(list); }

    const std::vector<Reward>& rewards() const { return m_rewards; }
    bool pieceTaken() const { return m_taken; }
    int raids() const { return static_cast<int>(m_list.size()); }
    engine::Node* grid() const { return m_grid; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    explicit PlunderOpenTen(std::vector<DseBattleStart> list);
    void fillGrid();
    void fillCell(engine::Node* cell, const Reward& r);
    void fillHeadLine();

    std::vector<DseBattleStart> m_list;
    std::vector<Reward> m_rewards;
    bool m_taken = false;
    engine::Node* m_grid = nullptr;
    std::shared_ptr<ColorLabel> m_head;
};
