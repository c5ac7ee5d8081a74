#pragma once
// The duel's worship popup over the main screen: the reigning champion, the round and the player's
// tier, and the two worship gears with their price and what each gives. A worship is one request;
// the reply says whether the player may worship again, which the gear buttons follow.

#include "toolkit/SinglePanel.h"

namespace engine {
class Button;
}

class GuardBiwuMobaiPanel : public SinglePanel<GuardBiwuMobaiPanel> {
public:
    static constexpr const char* LAYOUT = "guard_biwu_mobai";
    static constexpr int GEARS = 2;

    // Nothing while one is open or while the duel record has no champion.
    static void open();
    // Both gear buttons follow the record's worship flag; nothing while closed.
    static void refreshBtn();

    engine::Button* gearButton(int gear) const { return gear >= 1 && gear <= GEARS ? m_gear[gear - 1] : nullptr; }

    // The tier text key of a grade; an unknown grade reads as grade 0.
    static const char* tierKey(int grade);

private:
    friend SinglePanel;
    void closing() override;
    GuardBiwuMobaiPanel();

    engine::Button* m_gear[GEARS] = {};
};
