#pragma once
// The celebration of a successful advance: the ship on the large S frame turns into SS under a
// flash, a ring and a burst, six stars drop in under a banner, and a confirm button closes it.
// Shows no numbers, sends nothing, listens to nothing.

#include "toolkit/BasePanel.h"

class AdvancedEffectPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_AdvancedEffect";
    static constexpr double FRAME = 0.06;
    static constexpr double START_DELAY = 0.5;
    // The sequence ends 54 frames after it starts.
    static constexpr double SEQUENCE = 54 * FRAME;

    // The ship table id of the stage the remould screen showed; nothing while one is open.
    static void open(int shipId);
    static AdvancedEffectPanel* instance() { return s_open; }
    static void load();

    void action();
    void closePanel() override;
    int shipId() const { return m_shipId; }

private:
    explicit AdvancedEffectPanel(int shipId);
    void initPanel();

    static AdvancedEffectPanel* s_open;
    int m_shipId;
};
