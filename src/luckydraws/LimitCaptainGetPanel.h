#pragma once
// The result card of a limited-time captain draw, over the event screen: the captain, whether it
// was owned (and the pieces it turned into), the piece won, the score, total and rank; close, the
// captain's card, and draw again (paid). A further draw while it is open refills it.

#include "toolkit/SinglePanel.h"

class LimitCaptainGetPanel : public SinglePanel<LimitCaptainGetPanel> {
public:
    static constexpr const char* LAYOUT = "panel_limitCaptainGet";

    static void show(int captainId, bool owned, int pieceId, int score);
    // The toast of a refused draw's code; codes without one show nothing.
    static void Wind_Words(int res);
    int captainId() const { return m_captain; }
    int fills() const { return m_fills; }

private:
    friend SinglePanel;
    LimitCaptainGetPanel();
    void updateUi(int captainId, bool owned, int pieceId, int score);

    int m_captain = 0, m_fills = 0;
};
