#pragma once
// The VIP level browser: the player's level and the recharge the next one needs, and page by
// page every level's privileges and gift bag.

#include "toolkit/SinglePanel.h"

#include <memory>

class ColorLabel;
namespace engine {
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
    void setTitle(int level);
    void updateItems(int level);
    void page(int step);
    void arrows();

    int m_level = 0;
    std::shared_ptr<ColorLabel> m_text;
    std::shared_ptr<engine::ProgressBar> m_bar;
};
