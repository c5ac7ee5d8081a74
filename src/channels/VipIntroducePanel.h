#pragma once
// The VIP level browser: the player's level and the recharge the next one needs, and page by
// page every level's privileges and gift bag.

#include "toolkit/SinglePanel.h"

#include <memory>

class ColorLabel;
class List;
namespace engine {
class Node;
class ProgressBar;
}

class VipIntroducePanel : public SinglePanel<VipIntroducePanel> {
public:
    // Opens on the player's own level; does nothing while one is open.
    static void open() { openOne(); }
    // The gift id of a VIP level's bag.
    static int giftIdOf(int level);

    // Shows one level's privileges and gift bag (the paging arrows).
    void update(int level);
    int browsed() const { return m_level; }
    const std::shared_ptr<ColorLabel>& privileges() const { return m_text; }

private:
    friend SinglePanel;
    void closing() override;
    VipIntroducePanel();
    // The level's privilege text as the one item of the list in `holder`, replacing the last.
    void showPrivileges(engine::Node* holder, int level);
    void setTitle(int level);
    void updateItems(int level);
    void page(int step);
    void arrows();

    int m_level = 0;
    static constexpr float kTextWidth = 365, kTextHeight = 350;
    std::shared_ptr<ColorLabel> m_text;
    std::shared_ptr<engine::Node> m_block;  // the list item's node, holding the text
    std::shared_ptr<List> m_list;
    std::shared_ptr<engine::ProgressBar> m_bar;
};
