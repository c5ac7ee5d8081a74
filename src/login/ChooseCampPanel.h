#pragma once
// The camp choice of a new role: three camp cards, the server's recommended camp marked, one
// card selected; confirm opens the portrait and name screen for the selected camp. The player
// cannot close it; the accepted role closes it.

#include "toolkit/SinglePanel.h"

#include <optional>

class ChooseCampPanel : public SinglePanel<ChooseCampPanel> {
public:
    // Opens the screen (a second request while it is open does nothing).
    static void open(int recommended, std::optional<int> select = std::nullopt);
    static void Close() { close(); }

    // 0 before any selection, else 1 justice, 2 iron, 3 glory; kept across openings.
    static int selectedCamp();
    void selectCamp(int camp);
    void confirm();

    static void load();

private:
    friend SinglePanel;
    ChooseCampPanel(int recommended, std::optional<int> select);
    void build();

    int m_recommended = 0;
};
