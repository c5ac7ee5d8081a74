#pragma once
// The result dialog of a limited-time ship draw: the ship the blueprint builds, the piece won,
// the draw's score, the total and the rank; close, the ship's card, and draw again. A further
// successful draw while it is open refills it.

#include "luckydraws/XianshizhanjianSystem.h"
#include "toolkit/SinglePanel.h"

class XianshizhanjianShipGet : public SinglePanel<XianshizhanjianShipGet> {
public:
    static constexpr const char* LAYOUT = "panel_xianshizhanjian_ship_get";

    // Opens the dialog (with its sound and opening effects) unless it is open, then fills it.
    static void show(const XianshizhanjianSystem::Draw& draw, int rank, int totalScore);
    static bool IsOpen() { return instance() != nullptr; }
    int fills() const { return m_fills; }
    const XianshizhanjianSystem::Draw& draw() const { return m_draw; }

private:
    friend SinglePanel;
    XianshizhanjianShipGet();
    void update();

    XianshizhanjianSystem::Draw m_draw;
    int m_rank = 0, m_total = 0, m_fills = 0;
};
