#pragma once
// The senior recruit popup: one or ten senior recruits paid with senior tokens; too few tokens
// open the token purchase instead.

#include "toolkit/SinglePanel.h"

class JianZhangShopPanel : public SinglePanel<JianZhangShopPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_shop";
    // Every recruit answer closes it (close()).
    static void open() { openOne(); }

private:
    friend SinglePanel;
    JianZhangShopPanel();
};
