#pragma once
// The 11.11 promotion's information popup (event 15): when it starts, what it offers, and the way
// to the recharge screen. Opened at once by the HUD's event icon; it sends nothing.

#include "toolkit/SinglePanel.h"

class Activity1111Panel : public SinglePanel<Activity1111Panel> {
public:
    static constexpr const char* LAYOUT = "panel_activity1111";

    // Does nothing while one is open.
    static void open() { openOne(); }

private:
    friend SinglePanel;
    Activity1111Panel();
    void initBtn();
    void initLabel();
};
