#pragma once
// The 11.11 promotion's information popup (event 15): when it starts, what it offers, and the way
// to the recharge screen. Opened at once by the HUD's event icon; it sends nothing.

#include "toolkit/BasePanel.h"

class Activity1111Panel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_activity1111";

    // Does nothing while one is open.
    static void open();
    static Activity1111Panel* instance() { return s_open; }
    static void load() { s_open = nullptr; }

    void closePanel() override;

private:
    Activity1111Panel();
    void initBtn();
    void initLabel();

    static Activity1111Panel* s_open;
};
