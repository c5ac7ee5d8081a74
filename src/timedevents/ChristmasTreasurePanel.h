#pragma once
// The Christmas treasure exchange (switch index 19): the player's five treasure counts and the
// rows of "ChristmasShop.txt", each priced in treasures with its exchanges left. Every treasure
// state the server sends builds the screen or redraws it; the server decides each exchange.

#include "timedevents/ChristmasScreen.h"

class ChristmasTreasurePanel : public ChristmasScreen<ChristmasTreasurePanel> {
public:
    static constexpr const char* TICK_ROW = "ChristmasTreasurePanel.update";
    static constexpr const char* LAYOUT = "panel_wishTreasure";
    static constexpr const char* ROW = "panel_christmasTreasureItem";
    static constexpr float ROW_WIDTH = 634;
    static constexpr float ROW_HEIGHT = 120;

    // No open screen; the treasure's state reaches it by its event.
    static void load();
    // Builds the screen; nothing while one is open. The treasure-state reply opens it.
    static void open() { openOne(); }
    // The five counts and the rows on show, from the store; nothing while closed.
    static void updateUI();

    // The home screen's icon: asks for the state, whose reply builds the screen.
    static void openFromHarbour();

private:
    friend SinglePanel;
    ChristmasTreasurePanel();
    void initUi();
    void addItemToList(engine::Node* container);
};
