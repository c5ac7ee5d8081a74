#pragma once
// The recharge screen: the player's VIP level and progress towards the next, and one card per
// recharge pack; a tap on a card starts its purchase through the build's channel (ChannelPay).
// The client credits nothing: the new diamonds and VIP level arrive in the next user data, which
// rebuilds an open screen.

#include "toolkit/SinglePanel.h"

#include <memory>
#include <vector>

namespace engine {
class ProgressBar;
}

class VipPayPanel : public SinglePanel<VipPayPanel> {
public:
    // Does nothing while one is open.
    static void open() { openOne(); }
    // EVENT_REFRESH_ITEM: while open, closes this screen and opens a fresh one; nothing while closed.
    static void refresh();
    // Fills the reply rows of recharge and VIP; no screen, listener not registered.
    static void load();

    // The tap of the card list at a screen point.
    void onTap(float x, float y);
    void setHuadongPosition(float x, float y);

    const std::vector<engine::Node::Ptr>& cards() const { return m_cards; }
    engine::ProgressBar* progress() const { return m_bar.get(); }

private:
    friend SinglePanel;
    void closing() override;
    void closed() override;
    VipPayPanel();
    void initPanel();
    void initBtn();
    void initLabel();
    void buildPackCards();

    engine::Node* m_list = nullptr;
    std::vector<engine::Node::Ptr> m_cards;
    std::shared_ptr<engine::ProgressBar> m_bar;
    engine::Vec2 m_scroll{};
};
