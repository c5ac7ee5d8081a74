#pragma once
// The recruit-token purchase: one intermediate token, one senior token or ten senior tokens for
// diamonds. The server decides each purchase; the popup stays open for the next.

#include "toolkit/BasePanel.h"

class JianXhangSpyPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_spy";
    static void load() { s_open = nullptr; }
    static void open();
    static JianXhangSpyPanel* instance() { return s_open; }
    void closePanel() override;

private:
    JianXhangSpyPanel();
    static JianXhangSpyPanel* s_open;
};
