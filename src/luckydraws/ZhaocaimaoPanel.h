#pragma once
// The lucky cat's screens: the counter screen with five rolling digit wheels (the latest prize),
// the price, the diamonds, the draws left and the event's time; its rules popup; and the result
// popup that ends every win. A win spins the wheels that take part and stops them one after
// another from the units up, each more slowly than the one before.

#include "toolkit/SinglePanel.h"

#include <array>
#include <memory>

class ZhaocaimaoPanel : public SinglePanel<ZhaocaimaoPanel> {
public:
    static constexpr const char* LAYOUT = "panel_zhaocaimao";
    static constexpr int WHEELS = 5;  // 0 units ... 4 ten-thousands
    static constexpr float STEP = 230;  // between two positions of a strip
    static constexpr double SPIN = 0.7;  // ten positions
    static constexpr double APPROACH = 0.7 / 11;
    static constexpr double SLOW[WHEELS] = {0.15, 0.25, 0.35, 0.45, 0.55};
    static constexpr int MAX_PRIZE = 99999;

    // Resets the screens and fills the tick row of the refresh.
    static void load();
    static void open() { openOne(); }
    static void updatelabel();
    // 0 plays the win; 2, 3 and 4 their toasts (shown whether the screen is open or not).
    static void Wind_Words(int code);
    static bool fresh();

    // The digit of a wheel of a value; the value is held within the five digits (0 to 99999).
    static int digitOf(int wheel, long long value);
    // The position (0 to 10) the wheel's strip stands on, rounded.
    int position(int wheel) const;
    int shownValue() const { return m_shown; }
    bool chainShown(int wheel) const;
    bool flameShown(int wheel) const;

private:
    friend SinglePanel;
    void closing() override;
    ZhaocaimaoPanel();
    struct Wheel {
        engine::Node* strip = nullptr;
        engine::Node* flame = nullptr;
        int last = 0;
    };
    void initNum();
    void initEffects();
    void setWheel(int wheel, int digit, double duration);
    void spinWheel(int wheel);
    // Movements of a wheel's stop phase onto the digit (0 counts as 10); returns its length.
    double stopPhase(int wheel, int digit);
    void playUnlock(int wheel);
    void playWinAnimation();

    std::array<Wheel, WHEELS> m_wheels{};
    engine::Node* m_chains[WHEELS] = {};
    int m_shown = 0;
};

class ZhaocaimaoDescPanel : public SinglePanel<ZhaocaimaoDescPanel> {
public:
    static constexpr const char* LAYOUT = "panel_zhaocaimao_desc";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    ZhaocaimaoDescPanel();
};

class ZhaocaimaoGetGemPanel : public SinglePanel<ZhaocaimaoGetGemPanel> {
public:
    static constexpr const char* LAYOUT = "panel_zhaocaimao_getgem";
    static void open() { openOne(); }
    void showParticle();

private:
    friend SinglePanel;
    ZhaocaimaoGetGemPanel();
};
