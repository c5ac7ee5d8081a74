#pragma once
// The pirates and the transport line: three difficulties of one kind side by side, each a
// special stage with its level gate, oil cost and attempts left (copied from the arena state at
// each opening). A touch on a card sends the fight for its slot: difficulty d is slot d for the
// pirates and d + 3 for the transport line. A slot without its row or special stage shows an
// empty card that takes no fight.

#include "toolkit/SinglePanel.h"

#include <array>

class GuardPiratePanel : public SinglePanel<GuardPiratePanel> {
public:
    static constexpr const char* LAYOUT = "panel_guard_pirate";
    static constexpr int PIRATE_TYPE = 1;
    static constexpr int TRAN_LINE_TYPE = 2;
    static constexpr int OIL_ITEM = 1076;

    static void load();
    static void setPanelType(int kind);
    static int panelType();
    static void open() { openOne(); }  // nothing while one is open
    static void onCloseBtnClicked() { close(); }
    // The oil label of the open screen; nothing while closed.
    static void refresh();
    static void Wind_Words(int code);
    // The grey pictures made so far and not yet released.
    static int greyPictures();

    // The slot of a card (1 to 3) for the kind.
    static int slotOf(int kind, int card) { return kind == TRAN_LINE_TYPE ? card + 3 : card; }
    // The fight request of card d, with its checks.
    void fight(int card);

private:
    friend SinglePanel;
    GuardPiratePanel();
    void setUpCard(int card);
    void setLabels();

    std::array<int, 6> m_counts{};
};
