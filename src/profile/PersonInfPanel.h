#pragma once
// The player card: the own portrait and camp, name, id, level and experience, VIP level, rank,
// power, the fleet's speed and size, the purse, oil and electric with their regeneration
// countdowns and the server's clock; the entry to the role's rename.
//
// It opens in two steps: a HUD portrait raises the open flag and asks for the ships, the fleet
// and the bag; the fleet reply builds the card. A flag left up by a lost reply is served by the
// next fleet reply, whatever asked for it. Name, rank, oil, electric and clock refresh every
// second; the rest shows what it was when the card opened.

#include "toolkit/SinglePanel.h"

#include <string>

namespace engine {
class ProgressBar;
}

class PersonInfPanel : public SinglePanel<PersonInfPanel> {
public:
    static constexpr const char* LAYOUT = "panel_person_inf";
    static constexpr int kOilUnitSeconds = 300;
    static constexpr int kElectricUnitSeconds = 1200;

    // Stores the flag and sends the ship list, fleet and bag requests (no busy overlay).
    static void SetPersonInfPanel_Open(bool flag);
    static bool openRequested();
    // The fleet reply's call, on every such reply: builds the card when the flag is up and none
    // is open, and lowers the flag.
    static void create();
    // The per-second refresh; nothing while no card is open.
    static void update();

    // The two countdown texts of a store that regenerates one unit every `unit` seconds, `since`
    // seconds after its last recorded unit: the time to the next unit and until full. With
    // `capNext` a clock behind the last unit (since < 0) waits one period for the next.
    struct Countdown {
        std::string next, full;
    };
    static Countdown countdown(int value, int max, long long since, int unit, bool capNext);

    engine::ProgressBar* expBar() const { return m_bar.get(); }

    static void load();

private:
    friend SinglePanel;
    PersonInfPanel();
    void closing() override;
    void fillFigure();
    void fillStatic();
    void fillExperience();
    void refresh();

    std::shared_ptr<engine::ProgressBar> m_bar;
};
