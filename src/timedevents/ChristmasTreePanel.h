#pragma once
// The Christmas wish tree (switch index 18): one, ten or fifty wishes for gems (or free while
// free wishes are left), the wish points and the exchange list of "ChristmasExchange.txt" whose
// rows unlock at point thresholds. Built by the tree-state reply; the server decides the rest.

#include "player/ItemsShowPanel.h"
#include "timedevents/ChristmasScreen.h"

#include <string>
#include <vector>

class ChristmasTreePanel : public ChristmasScreen<ChristmasTreePanel> {
public:
    static constexpr const char* TICK_ROW = "ChristmasTreePanel.update";
    static constexpr const char* LAYOUT = "panel_wishTree";
    static constexpr const char* CELL = "panel_christmasTreeItem";
    static constexpr float CELL_WIDTH = 330;
    static constexpr float CELL_HEIGHT = 110;

    // No open screen; the tree's replies reach it by their event.
    static void load();
    // Builds the screen; nothing while one is open. The tree-state reply opens it.
    static void open() { openOne(); }
    // Score, gems, free wishes and the exchange rows from the store; nothing while closed.
    static void updateUI();
    // Plays the wish presentation for the last wish drops, then the result popup.
    static void showDropList();
    // The rewards of a wish of the kind (1 one, 2 ten, 3 fifty) in the items-received popup (one)
    // or the multi-result popup, whose repeat button makes the same wish again.
    static void showWishRewards(const std::vector<RewardRecord>& drops, int kind);

    // The home screen's icon: asks for the state, whose reply builds the screen.
    static void openFromHarbour();

    // Whether the wish presentation holds the screen's controls.
    bool locked() const { return m_locked; }

    void onWish1();
    void onWish10();
    void onWish50();

private:
    friend SinglePanel;
    ChristmasTreePanel();
    void addItemToList(engine::Node* container);
    void lock(bool on);

    std::vector<std::string> m_para;
    engine::Node* m_tree = nullptr;
    engine::Node* m_show = nullptr;
    std::vector<engine::Node*> m_lockable;
    bool m_locked = false;
};
