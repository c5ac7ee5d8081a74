#pragma once
// The exchange result: four fixed candidates of the kind fly past, then the captain received shows,
// with a note when it came as pieces; back, its card, or one more exchange of the same kind.

#include "toolkit/BasePanel.h"

class JianZhangDuiHuanGetPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_DuiHuanGet";
    static void load() { s_open = nullptr; }
    static void open(int captainId, bool owned);
    static bool IsPanel() { return s_open != nullptr; }
    static void ReSet(int captainId, bool owned);
    static JianZhangDuiHuanGetPanel* instance() { return s_open; }
    void closePanel() override;
    int captainId() const { return m_id; }
    // The four candidates of a kind in the order they fly past.
    static const int* candidates(int kind);

private:
    JianZhangDuiHuanGetPanel(int captainId, bool owned);
    void setLabels();
    void StarTexiao();

    static JianZhangDuiHuanGetPanel* s_open;
    int m_id;
    bool m_owned;
};
