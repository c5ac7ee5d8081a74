#pragma once
// Gift-code redemption: the player types a code, the game's web service judges it and delivers
// the gift through the game server; this screen only shows the verdict.

#include "toolkit/BasePanel.h"

#include "engine/Widgets.h"

#include <memory>
#include <string>
#include <string_view>

class ExchangeGiftsPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "exchange_gifts";
    static constexpr int kCodeBytes = 14;

    // Nothing while it is open.
    static void create();
    static ExchangeGiftsPanel* instance() { return s_open; }
    static void close();

    // Exactly 14 bytes, no two neighbouring bytes that are both other than an ASCII letter or
    // digit: a lone hyphen passes, two marks in a row or any non-ASCII character do not.
    static bool acceptedCode(std::string_view code);
    // The "cdkey" request; the verdict's toast comes even when the screen has closed meanwhile.
    static void SendToCDK(const std::string& code);
    // The toast of a verdict code; none for a code it does not know.
    static const char* verdictKey(int code);

    engine::EditBox* editBox() const { return m_edit.get(); }
    void closePanel() override;
    ~ExchangeGiftsPanel() override;
    static void load();

private:
    ExchangeGiftsPanel();
    void onConfirm();
    void setConfirmEnabled(bool on);

    static ExchangeGiftsPanel* s_open;
    std::shared_ptr<engine::EditBox> m_edit;
};
