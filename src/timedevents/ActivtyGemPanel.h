#pragma once
// The gem recharge bonus's information popup (event 7): the period, the bonus text and the way to
// the recharge screen. Opened at once by the HUD's event icon; it sends nothing.

#include "toolkit/BasePanel.h"

class ActivtyGemPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_activty_gem";
    // The bonus figure is the client's own: no switch parameter or message changes it.
    static constexpr const char* BONUS = "15%";

    // Does nothing while one is open.
    static void open();
    static ActivtyGemPanel* instance() { return s_open; }
    static void load() { s_open = nullptr; }

    void closePanel() override;

private:
    ActivtyGemPanel();
    void initBtn();
    void initLabel();
    void showParticle();

    static ActivtyGemPanel* s_open;
};
