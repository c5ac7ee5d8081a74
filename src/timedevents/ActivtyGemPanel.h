#pragma once
// The gem recharge bonus's information popup (event 7): the period, the bonus text and the way to
// the recharge screen. Opened at once by the HUD's event icon; it sends nothing.

#include "toolkit/SinglePanel.h"

class ActivtyGemPanel : public SinglePanel<ActivtyGemPanel> {
public:
    static constexpr const char* LAYOUT = "panel_activty_gem";
    // The bonus figure is the client's own: no switch parameter or message changes it.
    static constexpr const char* BONUS = "15%";

    // Does nothing while one is open.
    static void open() { openOne(); }

private:
    friend SinglePanel;
    ActivtyGemPanel();
    void initBtn();
    void initLabel();
    void showParticle();
};
