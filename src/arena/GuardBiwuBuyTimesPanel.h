#pragma once
// The duel's attempt purchase popup: the price (10 for one challenge), the purchases left that
// the server last sent, and the buy button. A purchase keeps it open; the reply redraws it.

#include "toolkit/SinglePanel.h"

#include <memory>

class ColorLabel;

class GuardBiwuBuyTimesPanel : public SinglePanel<GuardBiwuBuyTimesPanel> {
public:
    static constexpr const char* LAYOUT = "alert_buy_oil";
    static constexpr int PRICE = 10;
    static constexpr int PER_PURCHASE = 1;

    // Does nothing while one is open.
    static void open() { openOne(); }
    // Rebuilds the title and both text blocks of the open popup; nothing while closed.
    static void refresh();

    const std::shared_ptr<ColorLabel>& introduce() const { return m_introduce; }
    const std::shared_ptr<ColorLabel>& times() const { return m_times; }

private:
    friend SinglePanel;
    void closing() override;
    GuardBiwuBuyTimesPanel();
    void draw();
    void onBuy();

    std::shared_ptr<ColorLabel> m_introduce;
    std::shared_ptr<ColorLabel> m_times;
};
