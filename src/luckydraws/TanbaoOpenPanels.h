#pragma once
// The two result screens of the treasure hunt, over the main screen: one hunt's rewards as rows
// with their descriptions, and ten hunts' rewards as a grid of five a row. Each offers the same
// hunt once more.

#include "luckydraws/TanbaoSystem.h"
#include "toolkit/SinglePanel.h"

#include <vector>

class TanbaoOpenOnePanel : public SinglePanel<TanbaoOpenOnePanel> {
public:
    static constexpr const char* LAYOUT = "panel_tanbao_open_one";
    static constexpr const char* ROW = "tanbao_open_one_item";
    static constexpr float ROW_HEIGHT = 110;
    static void open(const std::vector<TanbaoSystem::Reward>& rewards) { openOne(rewards); }
    // The rows shown: rewards of the kinds this screen describes, in order.
    int rows() const { return m_rows; }

private:
    friend SinglePanel;
    void closing() override;
    explicit TanbaoOpenOnePanel(const std::vector<TanbaoSystem::Reward>& rewards);
    int m_rows = 0;
};

class TanbaoOpenTenPanel : public SinglePanel<TanbaoOpenTenPanel> {
public:
    static constexpr const char* LAYOUT = "panel_tanbao_open_ten";
    static constexpr const char* ROW = "tanbao_open_ten_item";
    static constexpr float ROW_HEIGHT = 130;
    static constexpr float ROW_GAP = 10;
    static void open(const std::vector<TanbaoSystem::Reward>& rewards) { openOne(rewards); }
    int rows() const { return m_rows; }

private:
    friend SinglePanel;
    void closing() override;
    explicit TanbaoOpenTenPanel(const std::vector<TanbaoSystem::Reward>& rewards);
    int m_rows = 0;
};
