#pragma once
// The result of recruiting one captain: its card, a note when it came as pieces, and buttons to
// close, to open its card and to recruit again of the same kind.

#include "toolkit/SinglePanel.h"

class JianZhangOpenOnePanel : public SinglePanel<JianZhangOpenOnePanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_Open_one";
    static void open(int captainId, bool owned) { openOne(captainId, owned); }
    // One more of the kind: kinds 2 and 3 open the token purchase when their tokens fall short.
    static void recruitAgain(int kind, int mode);

private:
    friend SinglePanel;
    JianZhangOpenOnePanel(int captainId, bool owned);
    int m_id;
};
