#pragma once
// The three popups over the military rank screen, each at most once: the rights of every rank
// (held ranks first, from the current one down, then the ranks ahead from the top down), the
// rules page, and the rank-up celebration with the old and new rank.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <variant>
#include <vector>

class List;
struct MilitaryRankRow;
namespace engine {
class Node;
}

// A rank's name in its quality's colour, and its badge at a scale, as the rank screens show them.
namespace MilitaryViews {
void nameIn(engine::Node* label, const MilitaryRankRow& row);
void badgeIn(engine::Node* holder, const MilitaryRankRow& row, float scale);
}  // namespace MilitaryViews

class MilitaryDescPanel : public SinglePanel<MilitaryDescPanel> {
public:
    // Forgets every open popup of the three (load time, restart).
    static void forgetAll();
    static constexpr const char* LAYOUT = "panel_military_desc";
    static constexpr const char* ROW = "military_desc_item";
    static constexpr float ROW_WIDTH = 614, ROW_HEIGHT = 69;
    static constexpr float RIGHT_WIDTH = 390;

    enum class Header { Held, Ahead };
    using Entry = std::variant<Header, const MilitaryRankRow*>;
    // The rows in list order, from the player's rank as it is now.
    static std::vector<Entry> entries();

    static void open() { openOne(); }
    void addItemToList();
    List* list() const { return m_list.get(); }
    const std::vector<Entry>& rows() const { return m_rows; }

private:
    friend SinglePanel;
    MilitaryDescPanel();
    void closing() override;
    std::vector<Entry> m_rows;
    std::shared_ptr<List> m_list;
};

class MilitaryDescAlert : public SinglePanel<MilitaryDescAlert> {
public:
    static constexpr const char* LAYOUT = "panel_military_desc_2";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    MilitaryDescAlert();
};

class MilitaryUpgrade : public SinglePanel<MilitaryUpgrade> {
public:
    static constexpr const char* LAYOUT = "panel_military_upgrade";
    static constexpr double ARROW_SECONDS = 0.3, STAR_SECONDS = 1.0, PAUSE_SECONDS = 0.3;
    static void open() { openOne(); }
    // The old and new rank from the player record (again when a late record brings the new rank).
    void fill();
    void showParticle_1();
    void showParticle_2();

private:
    friend SinglePanel;
    MilitaryUpgrade();
    void closing() override;
    void unblock();
    bool m_blocking = false;  // the image-less overlay is up while the arrow plays
};
