#pragma once
// The camp choice of a new role: three camp cards, the server's recommended camp marked, one
// card selected; confirm opens the portrait and name screen for the selected camp. The player
// cannot close it; the accepted role closes it.

#include "toolkit/BasePanel.h"

#include <optional>

class ChooseCampPanel : public BasePanel {
public:
    // Opens the screen (a second request while it is open does nothing).
    static void open(int recommended, std::optional<int> select = std::nullopt);
    static ChooseCampPanel* instance() { return s_open; }
    static void Close();
    void closePanel() override;

    // 0 before any selection, else 1 justice, 2 iron, 3 glory; kept across openings.
    static int selectedCamp();
    void selectCamp(int camp);
    void confirm();

    static void load();

private:
    ChooseCampPanel(int recommended, std::optional<int> select);
    void build();

    static ChooseCampPanel* s_open;
    int m_recommended = 0;
};
