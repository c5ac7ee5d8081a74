#pragma once
// What a multiple search brought: the ten-result screen lists a quick or senior ten-search
// decoration by decoration; the fifty-result screen sums up a fifty-search (what it found, how
// many of each quality, the experience gained and the gold spent). Both stand over the search
// popup that asked; while one is open, the next reply of its kind refreshes it.

#include "toolkit/SinglePanel.h"
#include "toolkit/List.h"

#include "medals.pb.h"

#include <functional>
#include <memory>
#include <optional>

class DecorationResultPanel : public SinglePanel<DecorationResultPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_result";
    static constexpr int CELLS = 14;

    static void open(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold);

    void refresh(const DseSoul& msg, std::optional<long long> gold);
    int type() const { return m_type; }
    // The note under the last row's left cell, or null when there is none.
    engine::Node* note() const { return m_note.get(); }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationResultPanel(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold);
    void fill(const DseSoul& msg);
    void showGold(std::optional<long long> gold);

    int m_type = 2;
    std::function<void()> m_again;
    std::shared_ptr<engine::Node> m_note;
};

class DecorationFiftyResultPanel : public SinglePanel<DecorationFiftyResultPanel> {
public:
    static constexpr const char* LAYOUT = "panel_decoration_fifty_result";
    static constexpr const char* CONTENT = "panel_decoration_fifty_result_content";
    static constexpr const char* CELL = "panel_decoration_result_item";

    static void open(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold);

    void refresh(const DseSoul& msg, std::optional<long long> gold);
    // The content block now shown, and the kinds of its grid cells in order.
    engine::Node* content() const { return m_content.get(); }
    const std::vector<int>& cells() const { return m_cells; }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    DecorationFiftyResultPanel(const DseSoul& msg, std::function<void()> again, std::optional<long long> gold);
    void build(const DseSoul& msg, std::optional<long long> gold);

    std::function<void()> m_again;
    std::shared_ptr<engine::Node> m_content;
    std::vector<int> m_cells;
    float m_height = 0;
    std::shared_ptr<List> m_list;
};
