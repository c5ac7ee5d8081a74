#pragma once
// The VIP level browser: the player's level and the recharge the next one needs, and page by
// page every level's privileges and gift bag.

#include "toolkit/BasePanel.h"

#include <memory>

class ColorLabel;
namespace engine {
class ProgressBar;
}

class VipIntroducePanel : public BasePanel {
public:
    // Opens on the player's own level; does nothing while one is open.
    static void open();
    static void close();
    static VipIntroducePanel* instance() { return s_open; }
    static void load() { s_open = nullptr; }
    // The gift id of a VIP level's bag.
    static int giftIdOf(int level);

    void closePanel() override;
    // Shows one level's privileges and gift bag (the paging arrows).
    void update(int level);
    int browsed() const { return m_level; }
    const std::shared_ptr<ColorLabel>& privileges() const { return m_text; }

private:
    VipIntroducePanel();
    void setTitle(int level);
    void updateItems(int level);
    void page(int step);
    void arrows();

    static VipIntroducePanel* s_open;
    int m_level = 0;
    std::shared_ptr<ColorLabel> m_text;
    std::shared_ptr<engine::ProgressBar> m_bar;
};
