#pragma once
// The next-day gift: the ship that a new player takes on the day after registration, with one
// claim button. On the day of registration the button counts down to midnight; on the second day
// it claims until the gift is taken; from the third day on the screen closes. Every answer's code
// is kept across openings (3: taken).

#include "toolkit/SinglePanel.h"

class DseRegSecondDayGift;

class ActivityNextDayPanel : public SinglePanel<ActivityNextDayPanel> {
public:
    static constexpr const char* LAYOUT = "panel_next_day_activity";
    static constexpr int SHIP_PAPER = 6;
    static constexpr int TAKEN = 3;

    static void load();
    static void setBtnFlag(int res);
    static int btnFlag();
    // Nothing while one is open.
    static void open() { openOne(); }
    // The home button: asks for the gift's state, whose answer opens the screen.
    static void openFromHarbour();
    // The button from the registration day and the kept code; once a second.
    static void refreshPanelComment();
    static void onRegSecondDayGift(const DseRegSecondDayGift& msg);

private:
    friend SinglePanel;
    ActivityNextDayPanel();
    void initShipInfo(int paperId);
};
