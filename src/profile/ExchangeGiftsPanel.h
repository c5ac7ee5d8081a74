#pragma once
// Gift-code redemption: the player types a code, the game's web service judges it and delivers
// the gift through the game server; this screen only shows the verdict.

#include "toolkit/SinglePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <string>
#include <string_view>

class ExchangeGiftsPanel : public SinglePanel<ExchangeGiftsPanel> {
public:
    static constexpr const char* LAYOUT = "exchange_gifts";
    static constexpr int kCodeBytes = 14;

    // Nothing while it is open.
    static void create();

    // Exactly 14 bytes, no two neighbouring bytes that are both other than an ASCII letter or
    // digit: a lone hyphen passes, two marks in a row or any non-ASCII character do not.
    static bool acceptedCode(std::string_view code);
    // The "cdkey" request; the verdict's toast comes even when the screen has closed meanwhile.
    static void SendToCDK(const std::string& code);
    // The toast of a verdict code; none for a code it does not know.
    static const char* verdictKey(int code);

    engine::EditBox* editBox() const { return m_edit.get(); }

private:
    friend SinglePanel;
    ExchangeGiftsPanel();
    void onConfirm();
    void setConfirmEnabled(bool on);

    std::shared_ptr<engine::EditBox> m_edit;
};
