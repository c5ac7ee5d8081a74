#pragma once
// Leaving the game, from the device's back key: before the player decides, what is waiting (the
// oil and the time until it is full, from certain levels the electric, the command centre's gold
// and the attempts left in the arena, the oil field, the pirates and the transport line). OK
// quits; Cancel or a touch outside closes.

#include "toolkit/SinglePanel.h"

#include <string>

class ExitGamePanel : public SinglePanel<ExitGamePanel> {
public:
    static constexpr const char* LAYOUT = "alert_frame_for_exit";
    static constexpr int kOilUnitSeconds = 300;
    static constexpr int kElectricUnitSeconds = 1200;

    // Nothing while one is open.
    static void create() { openOne(); }
    // The one-second tick: the two countdowns of the open panel.
    static void refreshTime();

    // The countdown text of a store that regenerates one unit every `unit` seconds: "00:00:00"
    // when full or when a unit is due that the server has not recorded yet.
    static std::string timeUntilFull(int value, int max, long long sinceRecovery, int unit);

    static void load();

private:
    friend SinglePanel;
    ExitGamePanel();
    void closing() override;
    void fillRows();

    engine::Node* m_oilTime = nullptr;
    engine::Node* m_electricTime = nullptr;
};
