#pragma once
// The celebration of a successful advance: the ship on the large S frame turns into SS under a
// flash, a ring and a burst, six stars drop in under a banner, and a confirm button closes it.
// Shows no numbers, sends nothing, listens to nothing.

#include "toolkit/SinglePanel.h"

class AdvancedEffectPanel : public SinglePanel<AdvancedEffectPanel> {
public:
    static constexpr const char* LAYOUT = "panel_AdvancedEffect";
    static constexpr double FRAME = 0.06;
    static constexpr double START_DELAY = 0.5;
    // The sequence ends 54 frames after it starts.
    static constexpr double SEQUENCE = 54 * FRAME;

    // The ship table id of the stage the remould screen showed; nothing while one is open.
    static void open(int shipId) { openOne(shipId); }

    void action();
    int shipId() const { return m_shipId; }

private:
    friend SinglePanel;
    explicit AdvancedEffectPanel(int shipId);
    void initPanel();

    int m_shipId;
};
