#pragma once
// The use-or-buy popup: opened when the player lacks what an action costs; offers the item of
// the bag that supplies it, or to buy one with diamonds. Modes: 1 plunder tokens, 2 arena
// tickets, 3 oil.

#include "toolkit/BasePanel.h"

namespace engine {
class Button;
}

class AlertLueduolingBuy : public BasePanel {
public:
    // Does nothing while one is open.
    static void open(int mode);
    static void close();
    // Redraws the open popup; nothing while closed (EVENT_LUEDUOLING_REFRESH).
    static void refresh();
    static AlertLueduolingBuy* instance() { return s_open; }
    static bool isOpen() { return s_open != nullptr; }

    void closePanel() override;
    int mode() const { return m_mode; }

    static void load();

private:
    explicit AlertLueduolingBuy(int mode);
    void draw();
    void drawItem(int itemId);
    void onUse();
    void onBuy();

    static AlertLueduolingBuy* s_open;
    int m_mode = 0;
    engine::Button* m_use = nullptr;
    engine::Button* m_buy = nullptr;
};
