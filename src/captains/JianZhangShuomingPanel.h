#pragma once
// The general captain help, opened from the hall's help link.

#include "toolkit/BasePanel.h"

class JianZhangShuomingPanel : public BasePanel {
public:
    static constexpr const char* LAYOUT = "panel_jianzhang_desc";
    static void load() { s_open = nullptr; }
    static void open();
    static JianZhangShuomingPanel* instance() { return s_open; }
    void closePanel() override;

private:
    JianZhangShuomingPanel();
    static JianZhangShuomingPanel* s_open;
};
