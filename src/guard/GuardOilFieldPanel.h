#pragma once
// The oil-field defence screen: the next stage with its enemy, clear condition and reward, the
// battles and resets left, and a running sweep with its countdown. It opens on a record that
// someone asked to be shown and redraws on each later record. The sweep countdown is the
// screen's module state and runs on the one-second tick whether or not the screen is open.

#include "toolkit/SinglePanel.h"

class GuardOilFieldPanel : public SinglePanel<GuardOilFieldPanel> {
public:
    static constexpr const char* LAYOUT = "panel_guard_oilfield";
    static constexpr float SHIP_SCALE = 0.45f;

    static void load();
    static void open() { openOne(); }  // nothing while one is open
    static void updateUI();
    static void onCloseBtnClicked() { close(); }
    static void setDiffTime(long long seconds);
    static long long diffTime();
    static void setIsFirst(bool flag);
    // The per-second sweep step.
    static void update();
    // The reset price in diamonds by resets bought today: 200, 500, 1000, else 0.
    static int resetPrice(int bought);

private:
    friend SinglePanel;
    void closing() override;
    GuardOilFieldPanel();
    void draw();
    void drawComplete();
    void drawEnemy(int boss);
    void showTime();
    void onFight();
    void onReset();
    void onSkip();

};
