#pragma once
// The use-or-buy popup: opened when the player lacks what an action costs; offers the item of
// the bag that supplies it, or to buy one with diamonds. Modes: 1 plunder tokens, 2 arena
// tickets, 3 oil.

#include "toolkit/SinglePanel.h"

namespace engine {
class Button;
}

class AlertLueduolingBuy : public SinglePanel<AlertLueduolingBuy> {
public:
    // Does nothing while one is open.
    static void open(int mode) { openOne(mode); }
    // Redraws the open popup; nothing while closed (EVENT_LUEDUOLING_REFRESH).
    static void refresh();

    int mode() const { return m_mode; }

    static void load();

private:
    friend SinglePanel;
    explicit AlertLueduolingBuy(int mode);
    void closing() override;
    void draw();
    void drawItem(int itemId);
    void onUse();
    void onBuy();

    int m_mode = 0;
    engine::Button* m_use = nullptr;
    engine::Button* m_buy = nullptr;
};
