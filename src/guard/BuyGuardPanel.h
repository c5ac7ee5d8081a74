#pragma once
// The oil field's diamond purchases: a reset when none is left, one more battle, or finishing the
// running sweep at once; and the monthly sign-in's hint at the VIP level a day's reward asks for.
// It states the price and the limits as the record had them when it opened, and confirming sends
// the request (the server charges or refuses; the reply's toast says which).

#include "toolkit/SinglePanel.h"

#include <memory>

class ColorLabel;

class BuyGuardPanel : public SinglePanel<BuyGuardPanel> {
public:
    static constexpr const char* LAYOUT = "alert_buy_oil";
    static constexpr int MODE_RESET = 1;
    static constexpr int MODE_BATTLE = 2;
    static constexpr int MODE_FINISH = 3;
    static constexpr int MODE_SIGN_IN_VIP = 4;

    // Nothing while one is open. dayVip: the VIP level of the tapped sign-in day (mode 4 only).
    static void open(int mode, int dayVip = 0) { openOne(mode, dayVip); }

    // The price in diamonds of the mode for the current record.
    static int price(int mode);

    int mode() const { return m_mode; }
    const std::shared_ptr<ColorLabel>& introduce() const { return m_introduce; }
    const std::shared_ptr<ColorLabel>& times() const { return m_times; }

private:
    friend SinglePanel;
    BuyGuardPanel(int mode, int dayVip);
    void onConfirm();

    int m_mode = 0;
    std::shared_ptr<ColorLabel> m_introduce;
    std::shared_ptr<ColorLabel> m_times;
};
