#pragma once
// The oil purchase window: 25 oil for diamonds, a few times a day by VIP level, the price rising
// with each purchase of the day. The server decides the sale; the window shows the price, sends
// the request and toasts the result.

#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include <memory>

class ColorLabel;
namespace engine {
class Button;
}

class OilPanel : public SinglePanel<OilPanel> {
public:
    static constexpr const char* LAYOUT = "alert_buy_oil";
    // From this VIP level on, result 3 reads as the daily limit of the highest level.
    static constexpr int RESULT3_TOP_WORDING_VIP = 13;

    // Does nothing while one is open.
    static void open();
    // Rebuilds both text blocks of the open window; nothing while closed.
    static void refresh();
    // The toast of a purchase result; the open window takes the next tap again.
    static void Wind_Words(int res);

    // No window, listener not registered (load time, restart, tests).
    static void load();

    const std::shared_ptr<ColorLabel>& introduce() const { return m_introduce; }
    const std::shared_ptr<ColorLabel>& times() const { return m_times; }

private:
    friend SinglePanel;
    void closing() override;
    OilPanel();
    void draw();
    void onBuy();

    std::shared_ptr<ColorLabel> m_introduce;
    std::shared_ptr<ColorLabel> m_times;
    engine::Button* m_buy = nullptr;
    // A purchase sent and not yet answered: the buy button disabled until its result (or a
    // connection made after the one it went out on, on which the result can no longer come).
    toolkit::ReplyLock m_buying;
};
