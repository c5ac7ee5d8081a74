#pragma once
// The senior recruit popup: one or ten senior recruits paid with senior tokens; too few tokens
// open the token purchase instead.

#include "toolkit/BasePanel.h"

class JianZhangShopPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_shop";
    static void load() { s_open = nullptr; }
    static void open();
    // Every recruit answer closes it.
    static void close();
    static JianZhangShopPanel* instance() { return s_open; }
    void closePanel() override;

private:
    JianZhangShopPanel();
    static JianZhangShopPanel* s_open;
};
