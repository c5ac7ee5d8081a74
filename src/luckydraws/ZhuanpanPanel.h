#pragma once
// The lucky wheel's screen: three wheel tabs, the ten prize slots of the selected wheel, the
// pointer that spins onto the prize, the threshold line, the period and countdown, and the way to
// the recharge screen.

#include "luckydraws/ZhuanPanSystem.h"
#include "toolkit/SinglePanel.h"

#include "engine/Scheduler.h"

#include <optional>

class ZhuanpanPanel : public SinglePanel<ZhuanpanPanel> {
public:
    static constexpr const char* LAYOUT = "panel_zhuanpan";
    static constexpr int SLOTS = 10;
    // The spin's steps: seconds and degrees, after the 0.3 s wait; the last turn is the prize's.
    static constexpr double WAIT = 0.3;
    static constexpr double STEP_SECONDS[] = {1, 0.8, 1, 0.5, 1.5, 0.5, 1};
    static constexpr float STEP_DEGREES[] = {45, 135, 360, 360, 2700, 360, 360};
    static constexpr double FINAL_SECONDS = 1.5;

    // No open screen; fills its tick row.
    static void load();
    static void open() { openOne(); }
    // A spin's reply: success turns the pointer onto the prize; a refusal hides the overlay at
    // once and toasts.
    static void wind_word(int res, const std::optional<ZhuanPanSystem::Prize>& prize);
    // The countdown line, every second; nothing while closed.
    static void secondFresh();
    // The slot (1 to 10) whose sector holds the angle.
    static int slotOf(float degrees);

    int wheel() const { return m_wheel; }
    int dropid() const { return m_dropid; }
    bool spinning() const { return m_spinning; }
    engine::Node* pointer() const;
    // The slot whose glow shows, 0 for none.
    int lit() const;

private:
    friend SinglePanel;
    void closing() override;
    ZhuanpanPanel();
    void selectWheel(int w);
    void showWheel();
    void tick();
    void result(const ZhuanPanSystem::Prize& prize);
    void lights(bool quick);

    int m_wheel = 1;
    int m_dropid = 0;
    bool m_spinning = false;
    engine::Scheduler::Handle m_timer = 0;
};
