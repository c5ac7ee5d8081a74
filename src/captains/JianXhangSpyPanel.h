#pragma once
// The recruit-token purchase: one intermediate token, one senior token or ten senior tokens for
// diamonds. The server decides each purchase; the popup stays open for the next.

#include "toolkit/SinglePanel.h"

class JianXhangSpyPanel : public SinglePanel<JianXhangSpyPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_spy";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    JianXhangSpyPanel();
};
