#pragma once
// The general captain help, opened from the hall's help link.

#include "toolkit/SinglePanel.h"

class JianZhangShuomingPanel : public SinglePanel<JianZhangShuomingPanel> {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_desc";
    static void open() { openOne(); }

private:
    friend SinglePanel;
    JianZhangShuomingPanel();
};
