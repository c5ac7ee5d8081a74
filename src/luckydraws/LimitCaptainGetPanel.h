#pragma once
// The result card of a limited-time captain draw, over the event screen: the captain, whether it
// was owned (and the pieces it turned into), the piece won, the score, total and rank; close, the
// captain's card, and draw again (paid). A further draw while it is open refills it.

#include "toolkit/BasePanel.h"

class LimitCaptainGetPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_limitCaptainGet";

    static void load() { s_open = nullptr; }
    static void show(int captainId, bool owned, int pieceId, int score);
    static LimitCaptainGetPanel* instance() { return s_open; }
    // The toast of a refused draw's code; codes without one show nothing.
    static void Wind_Words(int res);
    void closePanel() override;
    int captainId() const { return m_captain; }
    int fills() const { return m_fills; }

private:
    LimitCaptainGetPanel();
    void updateUi(int captainId, bool owned, int pieceId, int score);

    static LimitCaptainGetPanel* s_open;
    int m_captain = 0, m_fills = 0;
};
