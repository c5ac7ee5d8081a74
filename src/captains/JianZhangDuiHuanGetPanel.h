#pragma once
// The exchange result: four fixed candidates of the kind fly past, then the captain received shows,
// with a note when it came as pieces; back, its card, or one more exchange of the same kind.

#include "toolkit/SinglePanel.h"

class JianZhangDuiHuanGetPanel : public SinglePanel<JianZhangDuiHuanGetPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_DuiHuanGet";
    static void open(int captainId, bool owned) { openOne(captainId, owned); }
    static bool IsPanel() { return instance() != nullptr; }
    static void ReSet(int captainId, bool owned);
    int captainId() const { return m_id; }
    // The four candidates of a kind in the order they fly past.
    static const int* candidates(int kind);

private:
    friend SinglePanel;
    JianZhangDuiHuanGetPanel(int captainId, bool owned);
    void setLabels();
    void StarTexiao();

    int m_id;
    bool m_owned;
};
