#pragma once
// The result of recruiting one captain: its card, a note when it came as pieces, and buttons to
// close, to open its card and to recruit again of the same kind.

#include "toolkit/BasePanel.h"

class JianZhangOpenOnePanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_Open_one";
    static void load() { s_open = nullptr; }
    static void open(int captainId, bool owned);
    static JianZhangOpenOnePanel* instance() { return s_open; }
    void closePanel() override;
    // One more of the kind: kinds 2 and 3 open the token purchase when their tokens fall short.
    static void recruitAgain(int kind, int mode);

private:
    JianZhangOpenOnePanel(int captainId, bool owned);
    static JianZhangOpenOnePanel* s_open;
    int m_id;
};
