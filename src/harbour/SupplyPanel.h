#pragma once
// The gold supply window of the command centre: what one supply yields and why, the free charges
// and the paid supplies left, and the two supply buttons. Rebuilt every second while open.

#include "toolkit/ReplyLock.h"
#include "toolkit/SinglePanel.h"

#include <memory>

class ColorLabel;
namespace engine {
class Button;
}

class SupplyPanel : public SinglePanel<SupplyPanel> {
public:
    static constexpr const char* LAYOUT = "panel_supply";

    // Does nothing while one is open.
    static void open();
    // Rebuilds the texts of the open window; nothing while closed.
    static void refresh();
    // The toast of a supply result; re-enables the free button of the open window and lets its
    // paid button send again.
    static void Wind_Words(int result);
    static void setBtnLimit(bool on);
    static bool getBtnLimit();

    // No window, lock off, listener not registered (load time, restart, tests).
    static void load();

private:
    friend SinglePanel;
    void closing() override;
    SupplyPanel();
    void draw();
    void onFree();
    void onPaid();

    engine::Button* m_free = nullptr;
    engine::Button* m_paid = nullptr;
    // A paid supply sent and not yet answered: the paid button disabled until a result (or a
    // connection made after the one it went out on, on which the result can no longer come).
    toolkit::ReplyLock m_paying;
    std::shared_ptr<ColorLabel> m_freeCount;
    std::shared_ptr<ColorLabel> m_paidCount;
};
